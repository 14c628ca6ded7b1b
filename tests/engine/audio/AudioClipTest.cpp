// Decoding clips from WAV and OGG Vorbis bytes, and refusing damaged ones.
#include <gtest/gtest.h>
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Debug.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WavFile.h"

namespace {

using engine::AudioClip;
using engine::LogCapture;
using engine::LogLevel;

float Sine(int i, int rate, float hz) {
  return 0.5f * std::sin(2.0f * std::numbers::pi_v<float> * hz * static_cast<float>(i) / static_cast<float>(rate));
}

// A 16-bit PCM WAV file.
std::vector<uint8_t> Wav(const std::vector<int16_t>& interleaved, int channels, int rate) {
  return testsupport::WavBytes(interleaved, channels, rate);
}

// An OGG Vorbis file of a mono sine, written with the reference encoder. The pages can state
// another length: every position times `positionScale`, or `lastPosition` on the final packet.
std::vector<uint8_t> Ogg(int frames, int rate, float hz, int64_t positionScale = 1, int64_t lastPosition = -1) {
  std::vector<uint8_t> out;
  vorbis_info vi;
  vorbis_info_init(&vi);
  EXPECT_EQ(vorbis_encode_init_vbr(&vi, 1, rate, 0.5f), 0);
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block vb;
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 7);
  ogg_packet h, hc, hb;
  vorbis_analysis_headerout(&vd, &vc, &h, &hc, &hb);
  ogg_stream_packetin(&os, &h);
  ogg_stream_packetin(&os, &hc);
  ogg_stream_packetin(&os, &hb);
  ogg_page og;
  auto append = [&] { out.insert(out.end(), og.header, og.header + og.header_len), out.insert(out.end(), og.body, og.body + og.body_len); };
  while (ogg_stream_flush(&os, &og)) append();
  auto drain = [&] {
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet op;
      while (vorbis_bitrate_flushpacket(&vd, &op)) {
        if (op.granulepos > 0) op.granulepos *= positionScale;
        if (op.e_o_s && lastPosition >= 0) op.granulepos = lastPosition;
        ogg_stream_packetin(&os, &op);
        // A scaled stream gets a page per packet, so its first and last positions differ.
        while (positionScale != 1 ? ogg_stream_flush(&os, &og) : ogg_stream_pageout(&os, &og)) append();
      }
    }
  };
  for (int done = 0; done < frames;) {
    int n = std::min(1024, frames - done);
    float** buf = vorbis_analysis_buffer(&vd, n);
    for (int i = 0; i < n; ++i) buf[0][i] = Sine(done + i, rate, hz);
    vorbis_analysis_wrote(&vd, n);
    done += n;
    drain();
  }
  vorbis_analysis_wrote(&vd, 0);
  drain();
  while (ogg_stream_flush(&os, &og)) append();
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return out;
}

// Root mean square of the first channel.
float Rms(const AudioClip& c) {
  double sum = 0;
  for (int i = 0; i < c.samples(); ++i) sum += double(c.data()[i * c.channels()]) * c.data()[i * c.channels()];
  return static_cast<float>(std::sqrt(sum / std::max(1, c.samples())));
}

TEST(AudioClip, WavAtTheMixerRateDecodesSampleForSample) {
  std::vector<int16_t> pcm{16384, -16384, -32768, 32767, 0, 8192};  // three stereo frames
  auto clip = AudioClip::Decode("pair", Wav(pcm, 2, 48000));
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name(), "pair");
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_EQ(clip->frequency(), 48000);
  ASSERT_EQ(clip->samples(), 3);
  EXPECT_FLOAT_EQ(clip->data()[0], 0.5f);
  EXPECT_FLOAT_EQ(clip->data()[1], -0.5f);
  EXPECT_FLOAT_EQ(clip->data()[2], -1.0f);
  EXPECT_FLOAT_EQ(clip->data()[5], 0.25f);
  float tail[2];
  EXPECT_TRUE(clip->GetData(tail, 2));
  EXPECT_FLOAT_EQ(tail[1], 0.25f);
  EXPECT_FALSE(clip->GetData(tail, 3));
}

TEST(AudioClip, OtherRatesAreResampledTo48kHz) {
  const int rate = 22050;
  std::vector<int16_t> pcm(rate / 2);  // half a second, mono
  for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = static_cast<int16_t>(Sine(static_cast<int>(i), rate, 440) * 32767);
  auto clip = AudioClip::Decode("beep", Wav(pcm, 1, rate));
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->channels(), 1);
  EXPECT_NEAR(clip->length(), 0.5f, 0.005f);
  EXPECT_NEAR(Rms(*clip), 0.5f / std::sqrt(2.0f), 0.02f);  // still the same tone level

  std::vector<float> raw(24000, 0.25f);  // one second at 24 kHz
  auto made = AudioClip::Create("made", raw, 1, 24000);
  ASSERT_TRUE(made);
  EXPECT_NEAR(made->samples(), 48000, 48);
}

TEST(AudioClip, OggVorbisDecodes) {
  const int rate = 44100;
  auto bytes = Ogg(rate, rate, 440);  // one second
  auto clip = AudioClip::Decode("ogg", bytes);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->channels(), 1);
  EXPECT_NEAR(clip->length(), 1.0f, 0.01f);
  EXPECT_NEAR(Rms(*clip), 0.5f / std::sqrt(2.0f), 0.03f);

  // And from a file, named after it.
  testsupport::TempFolder folder("dewlets-audio");
  auto path = folder / "dewlets_audio_test_chime.ogg";
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  auto loaded = AudioClip::Load(path.string());
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->name(), "dewlets_audio_test_chime");
  EXPECT_EQ(loaded->samples(), clip->samples());

  // At the mixer's rate the clip has exactly the frames written.
  auto exact = AudioClip::Decode("exact", Ogg(4801, 48000, 440));
  ASSERT_TRUE(exact);
  EXPECT_EQ(exact->samples(), 4801);
}

std::vector<uint8_t> FromHex(const char* hex) {
  std::vector<uint8_t> out;
  for (size_t i = 0; hex[i] && hex[i + 1]; i += 2) out.push_back(static_cast<uint8_t>(std::stoi(std::string(hex + i, 2), nullptr, 16)));
  return out;
}

TEST(AudioClip, AnOggClaimingMoreThanTenMinutesIsRefusedBeforeDecoding) {
  LogCapture log;
  // Every page position times 10^5: hours of sound stated by one second of pages.
  EXPECT_FALSE(AudioClip::Decode("long", Ogg(48000, 48000, 440, 100000)));
  EXPECT_EQ(log.Count(LogLevel::Warning, "longer than 600 seconds"), 1);
  // A stream that decodes to more than its pages state is damaged.
  EXPECT_FALSE(AudioClip::Decode("short claim", Ogg(48000, 48000, 440, 1, 100)));
}

TEST(AudioClip, AWavDataChunkClaimingMoreThanTheFileHoldsPlaysWhatIsThere) {
  // 29 bytes of 8-bit stereo whose data chunk claims 3.4 GB: the reader used to allocate the claim.
  std::vector<uint8_t> pcm8(29, 0x80);
  std::vector<int16_t> none;
  auto wav = Wav(none, 2, 11025);
  wav[34] = 8, wav[32] = 2;  // 8 bits, two bytes a frame
  wav[28] = 0x22, wav[29] = 0x56, wav[30] = 0, wav[31] = 0;  // bytes per second
  const uint32_t claim = 0xCA000080u;
  for (int i = 0; i < 4; ++i) wav[40 + static_cast<size_t>(i)] = static_cast<uint8_t>(claim >> (8 * i));
  wav.insert(wav.end(), pcm8.begin(), pcm8.end());
  auto clip = AudioClip::Decode("claim", wav);
  ASSERT_TRUE(clip);
  EXPECT_LE(clip->samples(), 14 * 48000 / 11025 + 1) << "the 14 frames there, at 48 kHz";
}

TEST(AudioClip, CraftedOggHeadersAreRefusedWithoutCrashing) {
  // Made the previous decoder ask malloc for 2^64 - 2^24 bytes, then free an invalid pointer.
  const auto crash = FromHex(
      "4f6767530002000000000000000053d7270a00000000d6ffe655011e01766f726269730000000001401f000000000000805700"
      "000000000099014f6767530000000000000000000053d7270a01000000f46681d80b60ffffffffffffffffffb503766f72626973"
      "34000000586970206c6962566f72626973204920323032303037303420285265647563696e6720456e7669726f6e6d656e7429"
      "01004f676753");
  ASSERT_EQ(crash.size(), 160u);
  LogCapture log;
  EXPECT_FALSE(AudioClip::Decode("crafted", crash));
  EXPECT_EQ(log.Count(LogLevel::Warning, "crafted"), 1);
}

TEST(AudioClip, DamagedOrForeignDataIsRefusedWithAReason) {
  std::vector<int16_t> pcm(4800, 1000);
  auto wav = Wav(pcm, 1, 48000);
  auto ogg = Ogg(4800, 48000, 440);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  std::vector<Case> cases{
      {"empty", {}},
      {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}},
      {"wav header only", std::vector<uint8_t>(wav.begin(), wav.begin() + 20)},
      {"ogg cut short", std::vector<uint8_t>(ogg.begin(), ogg.begin() + 40)},
  };
  auto badFmt = wav;
  badFmt[22] = 0;  // zero channels
  cases.push_back({"wav without channels", badFmt});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LogCapture log;
    EXPECT_FALSE(AudioClip::Decode(c.what, c.bytes));
    EXPECT_EQ(log.Count(LogLevel::Warning, c.what), 1);
  }
  LogCapture log;
  EXPECT_FALSE(AudioClip::Load("/nonexistent/dir/missing.wav"));
  EXPECT_EQ(log.Count(LogLevel::Warning, "missing.wav"), 1);
  EXPECT_FALSE(AudioClip::Create("five", std::vector<float>(10), 5));
}

}  // namespace
