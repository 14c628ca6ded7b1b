// Decoding clips from WAV and OGG Vorbis bytes, and refusing damaged ones.
#include <gtest/gtest.h>
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numbers>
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

// An OGG Vorbis file of a mono sine, written with the reference encoder.
std::vector<uint8_t> Ogg(int frames, int rate, float hz) {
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
        ogg_stream_packetin(&os, &op);
        while (ogg_stream_pageout(&os, &og)) append();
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
