// The rules text shown in the rules dialog.
#pragma once

#include <QString>

namespace dialogs {

// The whole text, every line (the last included) ending in a line break.
QString RulesText();

}  // namespace dialogs
