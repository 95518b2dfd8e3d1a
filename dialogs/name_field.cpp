// The name field's accessible interface over QLineEdit's public API.
#include "dialogs/name_field.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>

namespace dialogs {
namespace {

// Presents a single-line text field to assistive technology as one editable text. A factory,
// registered when the first field is constructed, makes an adapter for a field when Qt asks for
// its interface; interface_cast then hands out the text and editing sides of that same object. The
// adapter keeps no text of its own: queries read the field's current content, and edits go back
// through the field's setters.
class NameFieldAccessible : public QAccessibleWidget,
                            public QAccessibleTextInterface,
                            public QAccessibleEditableTextInterface {
 public:
  explicit NameFieldAccessible(QLineEdit* field) : QAccessibleWidget(field, QAccessible::EditableText) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return Field()->text();
    return QAccessibleWidget::text(t);
  }
  void setText(QAccessible::Text t, const QString& text) override {
    if (t == QAccessible::Value) {
      Field()->setText(text);
      return;
    }
    QAccessibleWidget::setText(t, text);
  }
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    // Both flags are read at each query, so a later change of the field's read-only setting shows
    // up here.
    state.editable = !Field()->isReadOnly();
    state.readOnly = Field()->isReadOnly();
    state.selectableText = true;
    return state;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    // The cast to the exact base matters: with several bases each may sit at its own address, and
    // a void pointer can no longer be adjusted by the receiver.
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  // --- text ---
  void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = 0;
    // Only selection 0 can exist in a line edit. With another index, or with nothing selected, the
    // caller gets the empty range 0 to 0 set above.
    if (selectionIndex != 0 || !Field()->hasSelectedText()) return;
    *startOffset = Field()->selectionStart();
    *endOffset = *startOffset + static_cast<int>(Field()->selectedText().size());
  }
  int selectionCount() const override { return Field()->hasSelectedText() ? 1 : 0; }
  void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
  void removeSelection(int selectionIndex) override {
    if (selectionIndex == 0) Field()->deselect();
  }
  void setSelection(int selectionIndex, int startOffset, int endOffset) override {
    // The interface speaks of start and end, the field of start and length: offsets 1 and 3 become
    // a selection of 2 characters from position 1.
    if (selectionIndex == 0) Field()->setSelection(startOffset, endOffset - startOffset);
  }
  int cursorPosition() const override { return Field()->cursorPosition(); }
  void setCursorPosition(int position) override { Field()->setCursorPosition(position); }
  QString text(int startOffset, int endOffset) const override {
    if (startOffset > endOffset) return {};
    // The end offset is exclusive: 0 to 2 of "Имя" gives "Им". A range running past the end is cut
    // to what exists.
    return Field()->text().mid(startOffset, endOffset - startOffset);
  }
  int characterCount() const override { return static_cast<int>(Field()->text().size()); }
  QRect characterRect(int offset) const override {
    // Where the character stands on the screen, measured in the field's font from its text's start.
    const QFontMetrics metrics(Field()->font());
    const QString before = Field()->text().left(offset);
    const QRect area = Field()->rect();
    const QPoint left = Field()->mapToGlobal(QPoint(area.left() + 2 + metrics.horizontalAdvance(before), area.top()));
    // The width is that of the one character at the offset: for offset 1 in "Имя" the left edge
    // lies after "И" and the width is that of "м". At the end of the text the width is zero.
    return {left, QSize(metrics.horizontalAdvance(Field()->text().mid(offset, 1)), area.height())};
  }
  int offsetAtPoint(const QPoint& point) const override {
    return Field()->cursorPositionAt(Field()->mapFromGlobal(point));
  }
  void scrollToSubstring(int startIndex, int /*endIndex*/) override { Field()->setCursorPosition(startIndex); }
  QString attributes(int /*offset*/, int* startOffset, int* endOffset) const override {
    // One run over the whole text, with no attributes.
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
  }

  // --- editing ---
  void deleteText(int startOffset, int endOffset) override {
    // The edit is made on a copy and set back whole, so the field's length limit and change
    // signals still apply; the cursor ends up after the last character.
    Field()->setText(Field()->text().remove(startOffset, endOffset - startOffset));
  }
  void insertText(int offset, const QString& text) override { Field()->setText(Field()->text().insert(offset, text)); }
  void replaceText(int startOffset, int endOffset, const QString& text) override {
    Field()->setText(Field()->text().replace(startOffset, endOffset - startOffset, text));
  }

 private:
  // The downcast holds because the constructor accepts nothing but a QLineEdit.
  QLineEdit* Field() const { return static_cast<QLineEdit*>(widget()); }
};

QAccessibleInterface* NameFieldInterface(const QString& className, QObject* object) {
  // Returning null for other class names lets Qt go on to the other factories. The name match is
  // also what makes the cast below valid.
  if (className != QLatin1String(NameField::staticMetaObject.className())) return nullptr;
  return new NameFieldAccessible(static_cast<NameField*>(object));
}

}  // namespace

NameField::NameField(const QString& text, QWidget* parent) : QLineEdit(text, parent) {
  // A function-local static runs its initialiser once, so the factory is registered a single time
  // however many fields are made; the returned value only gives the static something to hold.
  static const bool installed = [] {
    QAccessible::installFactory(NameFieldInterface);
    return true;
  }();
  static_cast<void>(installed);
}

}  // namespace dialogs
