// The records view's picture: a grey frame, a red heading and the black panel for the rows.
#include "figures_art.h"
#include "pixel_font.h"
#include "view/art_layout.h"

namespace art {

QImage RecordsPicture() {
  using namespace view::art;
  Canvas c(kRecordsWidth, kRecordsHeight, kLightGrey);
  const int right = kRecordsWidth - 1, bottom = kRecordsHeight - 1;
  c.Bevel(0, 0, right, bottom, kWhite, kDarkGrey);
  c.Bevel(1, 1, right - 1, bottom - 1, kWhite, kDarkGrey);
  c.Bevel(5, 5, right - 5, bottom - 5, kDarkGrey, kWhite);

  // Heading "best results" in red capitals with a dark red shadow.
  const QString heading = QStringLiteral("ЛУЧШИЕ РЕЗУЛЬТАТЫ");
  const int width = FontTextWidth(heading) * 2;
  const int x = (kRecordsWidth - width) / 2;
  DrawFontText(c, heading, x + 1, 9, 2, 2, kDarkRed);
  DrawFontText(c, heading, x, 8, 2, 2, kBrightRed);

  const int x1 = kRecordsPanelX, y1 = kRecordsPanelY;
  const int x2 = x1 + kRecordsPanelWidth - 1, y2 = y1 + kRecordsPanelHeight - 1;
  c.Bevel(x1 - 2, y1 - 2, x2 + 2, y2 + 2, kDarkGrey, kWhite);
  c.Bevel(x1 - 1, y1 - 1, x2 + 1, y2 + 1, kBlack, kLightGrey);
  c.FillRect(x1, y1, x2, y2, kBlack);

  return c.Image();
}

}  // namespace art
