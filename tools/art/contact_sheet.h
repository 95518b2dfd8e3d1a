// A review sheet: every picture and sprite enlarged four times, each with its name.
#pragma once

#include <QImage>
#include <QString>
#include <vector>

namespace art {

struct SheetEntry {
  QString label;
  QImage image;
};

QImage ContactSheet(const std::vector<SheetEntry>& entries);

}  // namespace art
