// Fuzz target: any bytes as the settings file, read, and changed by one key and by all five keys
// with the line writer.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "settings/settings_file.h"
#include "settings/settings_text.h"

namespace {

constexpr const char* kKeys[] = {"Res", "Music", "Sound", "Hint", "Steps"};

bool IsLineBreak(char c) { return c == '\n' || c == '\r'; }

}  // namespace

// The first byte picks the key and the value to write; the rest is the file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const char* key = kKeys[data[0] % 5];
  const std::string value = (data[0] & 0x80) != 0 ? "1" : "0";
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  std::optional<std::string> read[5];
  for (int i = 0; i < 5; ++i) {
    read[i] = settings::ReadProfileValue(text, "Main", kKeys[i]);
    if (read[i]) settings::ParseProfileInt(*read[i], 0);
  }

  const std::optional<std::string> written = settings::WithProfileValue(text, "Main", key, value);
  if (!written) return 0;  // refused: the file stays as it is
  // The reader sees the new value and every other key as before.
  for (int i = 0; i < 5; ++i) {
    const std::optional<std::string> now = settings::ReadProfileValue(*written, "Main", kKeys[i]);
    FUZZ_CHECK(kKeys[i] == key ? now == value : now == read[i]);
  }
  // One stretch of the file changed and no line break was taken out of it: every other line stays.
  std::size_t prefix = 0;
  while (prefix < text.size() && prefix < written->size() && text[prefix] == (*written)[prefix]) ++prefix;
  std::size_t suffix = 0;
  while (suffix < text.size() - prefix && suffix < written->size() - prefix &&
         text[text.size() - 1 - suffix] == (*written)[written->size() - 1 - suffix]) {
    ++suffix;
  }
  for (std::size_t i = prefix; i < text.size() - suffix; ++i) FUZZ_CHECK(!IsLineBreak(text[i]));
  // Writing the same value again changes nothing.
  FUZZ_CHECK(settings::WithProfileValue(*written, "Main", key, value) == written);

  // A save's one pass over all five keys leaves the bytes of five single-key writes in order.
  std::optional<std::string> oneByOne = std::string(text);
  std::vector<settings::ProfileEntry> entries;
  for (int i = 0; i < 5 && oneByOne; ++i) {
    const char* fiveValue = ((data[0] >> i) & 1) != 0 ? "1" : "0";
    oneByOne = settings::WithProfileValue(*oneByOne, "Main", kKeys[i], fiveValue);
    entries.push_back({kKeys[i], fiveValue});
  }
  if (oneByOne) FUZZ_CHECK(settings::WithProfileValues(text, "Main", entries) == oneByOne);
  return 0;
}
