// Fuzz target: any bytes as the head of an effect's file, for a file of the head's size and for
// one of the largest size allowed. What is accepted is a RIFF WAVE sound whose data lies where the
// verdict says, never more of it than the file holds, and never longer than the limit.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

#include "audio/effect_limits.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view head(reinterpret_cast<const char*>(data), std::min(size, audio::kEffectHeadBytes));
  for (const std::int64_t fileSize : {static_cast<std::int64_t>(size), audio::kMaxEffectFileBytes}) {
    const std::optional<audio::EffectData> judged = audio::JudgeEffect(head, fileSize);
    if (!judged) continue;
    FUZZ_CHECK(head.substr(0, 4) == "RIFF" && head.substr(8, 4) == "WAVE");
    FUZZ_CHECK(judged->sizeAt >= 16 && judged->sizeAt + 4 <= head.size());
    FUZZ_CHECK(head.substr(judged->sizeAt - 4, 4) == "data");
    FUZZ_CHECK(judged->sizeAt + 4 + std::uint64_t{judged->bytes} <= static_cast<std::uint64_t>(fileSize));
  }
  return 0;
}
