/*
 * Shows a field's value as a check box state and writes the user's clicks back to the field.
 * Changes of data or of the settings that affect the display go through ShowField, which computes
 * the state with FieldState and sets it with ShowState. Clicks arrive from Qt's stateChanged in
 * UserToggled, which writes the field and then shows it again, so the box ends on what the field
 * really holds. The showing_ flag separates the two directions.
 */
#include <zel/platform/dbctrls/TDBCheckBox.h>

#include <zel/platform/core/ClassRegistry.h>
#include <zel/platform/db/TField.h>
#include <zel/platform/dbctrls/private/EscapeCancelsEdit.h>
#include <zel/platform/ui/private/CheckBoxStates.h>

#include <QCheckBox>

namespace zel {

namespace {

[[maybe_unused]] const bool registered = (RegisterClass<TDBCheckBox>(), true);

// Parts are compared whole and without trimming: with "Yes;Y" the text "y" matches, but "Yes; Y"
// has " Y" as its second part and does not match it.
bool isOneOf(const QString &values, const QString &text)
{
    const QStringList list = values.split(QLatin1Char(';'));
    return std::any_of(list.begin(), list.end(), [&](const QString &value) {
        return QString::compare(value, text, Qt::CaseInsensitive) == 0;
    });
}

QString firstOf(const QString &values)
{
    return values.section(QLatin1Char(';'), 0, 0);
}

} // namespace

TDBCheckBox::TDBCheckBox(TComponent *AOwner)
    : TWinControl(AOwner, new QCheckBox, Qt::ClickFocus)
{
    SetCaptionFollowsName(true);
    SetTabStop(true);
    SetBounds(0, 0, 97, 17);
    link_.OnDataChange = [this] { ShowField(); };
    // Qt emits stateChanged for setCheckState as well as for clicks, so without the showing_ test
    // merely displaying a record would write to its field.
    QObject::connect(Box(), &QCheckBox::stateChanged, this, [this](int state) {
        Guard([this, state] {
            if (!showing_)
                UserToggled(FromQtCheckState(Qt::CheckState(state)));
        });
    });
}

TDBCheckBox::~TDBCheckBox()
{
    BeginDestroy();
    // The callback goes before the source is detached, so that detaching cannot call back into a
    // control being destroyed.
    link_.OnDataChange = nullptr;
    link_.SetDataSource(nullptr);
}

QCheckBox *TDBCheckBox::Box() const
{
    return static_cast<QCheckBox *>(Widget());
}

void TDBCheckBox::SetAlignment(TAlignment alignment)
{
    alignment_ = alignment;
    Box()->setLayoutDirection(alignment == taLeftJustify ? Qt::RightToLeft : Qt::LeftToRight);
}

void TDBCheckBox::SetAllowGrayed(bool allowGrayed)
{
    allowGrayed_ = allowGrayed;
    ShowField();
}

void TDBCheckBox::SetDataSource(TDataSource *dataSource)
{
    if (dataSource == link_.DataSource())
        return;
    link_.SetDataSource(dataSource);
    ShowField();
}

void TDBCheckBox::SetReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
}

void TDBCheckBox::SetValueChecked(const QString &value)
{
    valueChecked_ = value;
    ShowField();
}

void TDBCheckBox::SetValueUnchecked(const QString &value)
{
    valueUnchecked_ = value;
    ShowField();
}

TCheckBoxState TDBCheckBox::FieldState() const
{
    const TField *field = link_.Field();
    const TCheckBoxState unknown = allowGrayed_ ? cbGrayed : cbUnchecked;
    if (field == nullptr || field->IsNull())
        return unknown;
    if (field->DataType() == ftBoolean)
        return field->AsBoolean() ? cbChecked : cbUnchecked;
    const QString text = field->Text();
    // The checked list is tried first, so a text found in both lists shows as checked.
    if (isOneOf(valueChecked_, text))
        return cbChecked;
    if (isOneOf(valueUnchecked_, text))
        return cbUnchecked;
    return unknown;
}

void TDBCheckBox::ShowField()
{
    if (!Destroying())
        ShowState(FieldState());
}

void TDBCheckBox::ShowState(TCheckBoxState state)
{
    state_ = state;
    showing_ = true;
    // A grayed state that the field shows stays shown even when the user may not choose it.
    Box()->setTristate(allowGrayed_ || state == cbGrayed);
    Box()->setCheckState(ToQtCheckState(state));
    showing_ = false;
}

void TDBCheckBox::UserToggled(TCheckBoxState state)
{
    TField *field = link_.Field();
    // Qt has already flipped the box by now, so a refused click must show the field again to undo
    // it.
    if (readOnly_ || field == nullptr || !field->DataSet()->CanModify() || !link_.Edit()) {
        ShowField();
        return;
    }
    try {
        // With ValueChecked "Yes;Y" and ValueUnchecked "No;N", a field holding "y" shows checked;
        // a click then passes cbUnchecked here and writes "No".
        if (state == cbGrayed)
            field->Clear();
        else if (field->DataType() == ftBoolean)
            field->SetAsBoolean(state == cbChecked);
        else
            field->SetText(firstOf(state == cbChecked ? valueChecked_ : valueUnchecked_));
    } catch (...) {
        // The field did not take the value, so the box returns to the field's state before the
        // error goes on to the caller.
        ShowField();
        throw;
    }
    ShowField();
    Click();
}

void TDBCheckBox::TextChanged()
{
    Box()->setText(Caption());
}

bool TDBCheckBox::WidgetEvent(QObject *watched, QEvent *event)
{
    if (watched == Widget() && EscapeCancelsEdit(link_, event))
        return true;
    return TWinControl::WidgetEvent(watched, event);
}

} // namespace zel
