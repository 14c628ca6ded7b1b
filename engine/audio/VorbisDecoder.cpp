/*
 * Turns an in-memory OGG Vorbis stream into interleaved floats by giving libvorbisfile read, seek
 * and tell callbacks that share one cursor. DecodeVorbis checks the format and the total length
 * before it reserves memory, then reads chunk by chunk until the end. A chunk that disagrees with
 * what was checked discards the whole result, so a caller gets a full decode or nothing.
 */
#include "engine/audio/VorbisDecoder.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/core/Debug.h"

namespace engine {
namespace {

// The bytes as a seekable file for libvorbisfile (seeking lets it read the length from the last
// page before decoding).
struct Memory {
  std::span<const uint8_t> bytes;
  size_t at = 0;
};

size_t Read(void* out, size_t size, size_t count, void* source) {
  auto* m = static_cast<Memory*>(source);
  if (size == 0) return 0;
  // Copies whole items only, as fread does: with size 4 and 10 bytes left, at most 2 items are
  // read. The cursor never passes the end, so the subtraction cannot wrap.
  size_t n = std::min(count, (m->bytes.size() - m->at) / size);
  std::memcpy(out, m->bytes.data() + m->at, n * size);
  m->at += n * size;
  return n;
}

int Seek(void* source, ogg_int64_t offset, int whence) {
  auto* m = static_cast<Memory*>(source);
  ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(m->at)
                                                                  : static_cast<ogg_int64_t>(m->bytes.size());
  if (whence != SEEK_SET && whence != SEEK_CUR && whence != SEEK_END) return -1;
  // Compares the offset with the room on each side of base, since adding first could overflow.
  // With 100 bytes and base 40, offsets from -40 to 60 pass; 60 lands on the end, where Read
  // returns 0.
  if (offset < -base || offset > static_cast<ogg_int64_t>(m->bytes.size()) - base) return -1;
  m->at = static_cast<size_t>(base + offset);
  return 0;
}

long Tell(void* source) { return static_cast<long>(static_cast<Memory*>(source)->at); }

}  // namespace

std::optional<VorbisPcm> DecodeVorbis(const std::string& name, std::span<const uint8_t> bytes, int64_t maxSeconds) {
  Memory memory{bytes};
  OggVorbis_File file;
  const ov_callbacks callbacks{Read, Seek, nullptr, Tell};
  if (ov_open_callbacks(&memory, &file, nullptr, 0, callbacks) != 0) {
    Debug::LogWarningFormat("sound \"{}\": not a readable OGG Vorbis file", name);
    return std::nullopt;
  }
  // Set up only after a successful open, so that each return below frees the decoder's state.
  struct Closer {
    OggVorbis_File* f;
    ~Closer() { ov_clear(f); }
  } closer{&file};

  const vorbis_info* info = ov_info(&file, -1);
  const ogg_int64_t total = ov_pcm_total(&file, -1);
  if (!info || info->channels < 1 || info->rate < 1 || total < 0) {
    Debug::LogWarningFormat("sound \"{}\": not a readable OGG Vorbis file (no length or format)", name);
    return std::nullopt;
  }
  VorbisPcm out;
  out.channels = info->channels;
  // long can be wider than int; the cap keeps the cast in range.
  out.rate = static_cast<int>(std::min<long>(info->rate, 1 << 30));
  // Passing this check keeps total below maxSeconds times the rate, which bounds the reserve
  // below.
  if (total / out.rate >= maxSeconds) {
    Debug::LogWarningFormat("sound \"{}\": longer than {} seconds; not loaded", name, maxSeconds);
    return std::nullopt;
  }
  out.samples.reserve(static_cast<size_t>(total) * static_cast<size_t>(out.channels));
  for (;;) {
    float** pcm = nullptr;
    int link = 0;
    long frames = ov_read_float(&file, &pcm, 4096, &link);
    if (frames == 0) break;
    if (frames == OV_HOLE) continue;  // a gap in the pages: the decoder resumes after it
    if (frames < 0) {
      Debug::LogWarningFormat("sound \"{}\": damaged OGG Vorbis data", name);
      return std::nullopt;
    }
    // A chained stream can change format between links, so the info is taken from the link these
    // frames belong to.
    const vorbis_info* now = ov_info(&file, link);
    // The length said in the pages is what was checked: decoding more than that is damage.
    if (!now || now->channels != out.channels ||
        static_cast<ogg_int64_t>(out.samples.size() / static_cast<size_t>(out.channels)) + frames > total) {
      Debug::LogWarningFormat("sound \"{}\": damaged OGG Vorbis data (its format or length changes)", name);
      return std::nullopt;
    }
    // pcm holds one array per channel; stereo comes out as left 0, right 0, left 1, right 1.
    for (long i = 0; i < frames; ++i)
      for (int c = 0; c < out.channels; ++c) out.samples.push_back(pcm[c][i]);
  }
  return out;
}

}  // namespace engine
