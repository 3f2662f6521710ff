/*
 * Links a combo box to a text field: the field's text is shown by ShowField, a chosen line is
 * written at once by UserChose, and typed text waits until UpdateRecord. The pending_ flag marks
 * typed text that is not yet written; while it is set and the dataset is being edited, ShowField
 * leaves the box alone. UpdateRecord runs when the line edit finishes editing or when the data
 * link asks for the data, and does nothing unless text is pending.
 */
#include <zel/platform/dbctrls/TDBComboBox.h>

#include <zel/platform/core/ClassRegistry.h>
#include <zel/platform/db/TField.h>
#include <zel/platform/dbctrls/private/EscapeCancelsEdit.h>
#include <zel/platform/ui/private/WidgetStrings.h>

#include <QComboBox>
#include <QLineEdit>

namespace zel {

namespace {
[[maybe_unused]] const bool registered = (RegisterClass<TDBComboBox>(), true);
} // namespace

TDBComboBox::TDBComboBox(TComponent *AOwner)
    : TWinControl(AOwner, new QComboBox, Qt::ClickFocus)
    , items_(new TComboBoxStrings(Box(), this))
{
    SetTabStop(true);
    SetParentColor(false);
    SetBounds(0, 0, 145, 21);
    link_.OnDataChange = [this] { ShowField(); };
    link_.OnUpdateData = [this] { UpdateRecord(); };
    QObject::connect(Box(), &QComboBox::activated, this,
                     [this](int index) { Guard([this, index] { UserChose(index); }); });
    // Unlike activated, which only the user's choice emits, this signal also follows changes made
    // by ShowField.
    QObject::connect(Box(), &QComboBox::currentTextChanged, this, [this] {
        Guard([this] {
            if (!Loading())
                OnChange(this);
        });
    });
    SetStyle(csDropDown);
}

TDBComboBox::~TDBComboBox()
{
    BeginDestroy();
    link_.OnDataChange = nullptr;
    // Both callbacks are cleared before detaching, so the link can neither show nor write through
    // a control being destroyed.
    link_.OnUpdateData = nullptr;
    link_.SetDataSource(nullptr);
}

QComboBox *TDBComboBox::Box() const
{
    return static_cast<QComboBox *>(Widget());
}

QString TDBComboBox::Text() const
{
    return Box()->currentText();
}

qint32 TDBComboBox::ItemIndex() const
{
    return Box()->currentIndex();
}

void TDBComboBox::SetDataSource(TDataSource *dataSource)
{
    if (dataSource == link_.DataSource())
        return;
    link_.SetDataSource(dataSource);
    ShowField();
}

void TDBComboBox::SetReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    ShowField();
}

void TDBComboBox::SetStyle(TComboBoxStyle style)
{
    style_ = style;
    Box()->setEditable(style == csDropDown);
    // Qt creates the line edit when the box becomes editable and deletes it when it stops being
    // so, so its signals have to be connected after a switch to csDropDown.
    ConnectLineEdit();
    ShowField();
}

void TDBComboBox::ConnectLineEdit()
{
    QLineEdit *edit = Box()->lineEdit();
    if (edit == nullptr)
        return;
    // What the user types is the field's text, not a new line of Items.
    Box()->setInsertPolicy(QComboBox::NoInsert);
    QObject::connect(edit, &QLineEdit::textEdited, this,
                     [this] { Guard([this] { UserTyped(); }); });
    QObject::connect(edit, &QLineEdit::editingFinished, this,
                     [this] { Guard([this] { UpdateRecord(); }); });
}

bool TDBComboBox::CanEdit() const
{
    return !readOnly_ && link_.Field() != nullptr && link_.DataSet()->CanModify();
}

void TDBComboBox::ShowField()
{
    if (Destroying())
        return;
    if (QLineEdit *edit = Box()->lineEdit())
        edit->setReadOnly(!CanEdit());
    // The user's own text stays while it waits to be written.
    if (pending_ && link_.Editing())
        return;
    pending_ = false;
    const TField *field = link_.Field();
    const QString text = field != nullptr ? field->Text() : QString();
    // A text that is not among the items gives -1, which selects no line. The edit text is set
    // afterwards because changing the index also changes the line edit.
    Box()->setCurrentIndex(Box()->findText(text, Qt::MatchExactly));
    if (Box()->isEditable())
        Box()->setEditText(text);
}

void TDBComboBox::UserChose(int index)
{
    // Edit may show the record again and move the box back to the old line, so the text is taken
    // below from index and not from the current line.
    if (!CanEdit() || !link_.Edit()) {
        ShowField();
        return;
    }
    // Choosing a line replaces any typed text; were pending_ still set, ShowField would keep that
    // text and UpdateRecord could write it.
    pending_ = false;
    link_.Field()->SetText(Box()->itemText(index));
}

void TDBComboBox::UserTyped()
{
    // Set first: putting the dataset in edit shows the record again.
    pending_ = true;
    if (!CanEdit() || !link_.Edit()) {
        pending_ = false;
        ShowField();
    }
}

void TDBComboBox::UpdateRecord()
{
    TField *field = link_.Field();
    if (!pending_ || field == nullptr || !link_.Editing())
        return;
    // A text that does not convert raises and stays, to be corrected.
    field->SetText(Box()->currentText());
    // Cleared only after SetText succeeds; ShowField then replaces the typed text with the field's
    // own form of it.
    pending_ = false;
    ShowField();
}

bool TDBComboBox::WidgetEvent(QObject *watched, QEvent *event)
{
    if (watched == Widget() && EscapeCancelsEdit(link_, event)) {
        // Text given up with Escape must not be written when the box later loses focus.
        pending_ = false;
        return true;
    }
    return TWinControl::WidgetEvent(watched, event);
}

} // namespace zel
