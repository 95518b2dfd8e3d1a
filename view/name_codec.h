// Names between the screen's Unicode text and the code page 1251 bytes stored in "score.dat".
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringView>
#include <string>
#include <string_view>

namespace view {

inline constexpr const char* kNameCodec = "windows-1251";

// Each character on its own, so that one the code page lacks becomes exactly one "?"
// (the converter's own substitute is the control byte 0x1A, which no one can read back).
inline std::string EncodeName(QStringView text) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(text.size()));
  qsizetype at = 0;
  while (at < text.size()) {
    const qsizetype width =
        (text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate()) ? 2 : 1;
    QStringEncoder encoder(kNameCodec);
    const QByteArray encoded = encoder.encode(text.mid(at, width));
    if (encoder.hasError() || encoded.size() != 1) {
      bytes.push_back('?');
    } else {
      bytes.push_back(encoded.front());
    }
    at += width;
  }
  return bytes;
}

inline QString DecodeName(std::string_view bytes) {
  QStringDecoder decoder(kNameCodec);
  return decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

}  // namespace view
