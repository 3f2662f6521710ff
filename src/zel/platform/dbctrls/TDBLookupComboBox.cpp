/*
 * Fills a combo box with one line for each record of a list dataset and ties the chosen line to a
 * field of the current record. The list link leads to ReadList, which rebuilds keys_ and the lines
 * together; the field link leads to ShowField, which looks the field's value up in keys_. A choice
 * goes the other way through UserChose, from line number to key to field. A key's place in keys_
 * is its line number in the box, and both directions rely on that.
 */
#include <zel/platform/dbctrls/TDBLookupComboBox.h>

#include <zel/platform/core/ClassRegistry.h>
#include <zel/platform/db/FieldValue.h>
#include <zel/platform/db/TDataSet.h>
#include <zel/platform/dbctrls/private/EscapeCancelsEdit.h>

#include <QComboBox>
#include <QScopedValueRollback>

namespace zel {

namespace {

[[maybe_unused]] const bool registered = (RegisterClass<TDBLookupComboBox>(), true);

// A list record's value as its line shows it.
QString listText(const QVariant &value, const TField *field)
{
    return TextFromValue(value, field->DataType());
}

} // namespace

TDBLookupComboBox::TDBLookupComboBox(TComponent *AOwner)
    : TWinControl(AOwner, new QComboBox, Qt::ClickFocus)
{
    SetTabStop(true);
    SetParentColor(false);
    SetBounds(0, 0, 145, 21);
    link_.OnDataChange = [this] { ShowField(); };
    listLink_.OnChange = [this] { ReadList(); };
    // Qt emits activated for the user's own choices only, so the setCurrentIndex in ShowField does
    // not write back into the field.
    QObject::connect(Box(), &QComboBox::activated, this,
                     [this](int index) { Guard([this, index] { UserChose(index); }); });
}

TDBLookupComboBox::~TDBLookupComboBox()
{
    BeginDestroy();
    // The hooks capture this, so they are cleared before detaching can call them.
    link_.OnDataChange = nullptr;
    listLink_.OnChange = nullptr;
    link_.SetDataSource(nullptr);
    listLink_.SetDataSource(nullptr);
}

QComboBox *TDBLookupComboBox::Box() const
{
    return static_cast<QComboBox *>(Widget());
}

QVariant TDBLookupComboBox::KeyValue() const
{
    const int index = Box()->currentIndex();
    return index >= 0 ? keys_[size_t(index)] : QVariant();
}

QString TDBLookupComboBox::Text() const
{
    return Box()->currentText();
}

void TDBLookupComboBox::SetDataSource(TDataSource *dataSource)
{
    if (dataSource == link_.DataSource())
        return;
    link_.SetDataSource(dataSource);
    ShowField();
}

void TDBLookupComboBox::SetKeyField(const QString &keyField)
{
    keyField_ = keyField;
    ReadList();
}

void TDBLookupComboBox::SetListField(const QString &listField)
{
    listField_ = listField;
    ReadList();
}

void TDBLookupComboBox::SetListSource(TDataSource *listSource)
{
    if (listSource == listLink_.DataSource())
        return;
    listLink_.SetDataSource(listSource);
    ReadList();
}

void TDBLookupComboBox::SetReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
}

void TDBLookupComboBox::ReadList()
{
    if (Destroying() || reading_)
        return;
    // Reading the list's remaining rows tells its links again.
    QScopedValueRollback<bool> reading(reading_, true);
    keys_.clear();
    QStringList lines;
    TDataSet *list = listLink_.Active() ? listLink_.DataSet() : nullptr;
    const TField *key = list != nullptr ? list->FindField(keyField_) : nullptr;
    const TField *shown = list != nullptr ? list->FindField(listField_) : nullptr;
    if (key != nullptr && shown != nullptr) {
        // A read that brings 0 rows ends the loop even if AllRowsRead stays false.
        while (!list->AllRowsRead())
            if (list->ReadMoreRows() == 0)
                break;
        for (int i = 0; i < list->RecordCount(); ++i) {
            keys_.push_back(list->RecordValue(i, key->Index()));
            lines.append(listText(list->RecordValue(i, shown->Index()), shown));
        }
    }
    Box()->clear();
    Box()->addItems(lines);
    // An empty QComboBox selects its first line when lines are added, so the field's line, or
    // none, has to be set afterwards.
    ShowField();
}

void TDBLookupComboBox::ShowField()
{
    if (Destroying())
        return;
    const TField *field = link_.Field();
    int index = -1;
    if (field != nullptr && !field->IsNull()) {
        const QVariant value = field->Value();
        // With duplicate keys the first line wins: keys 10, 20, 30 and a field of 20 give index 1.
        // A value not in the list leaves -1, which shows no line.
        const auto found = std::find(keys_.begin(), keys_.end(), value);
        if (found != keys_.end())
            index = int(found - keys_.begin());
    }
    Box()->setCurrentIndex(index);
}

void TDBLookupComboBox::UserChose(int index)
{
    TField *field = link_.Field();
    // Edit stands last, so it runs only when the other checks pass. On refusal ShowField undoes
    // the selection Qt has already made.
    if (readOnly_ || field == nullptr || !field->DataSet()->CanModify() || !link_.Edit()) {
        ShowField();
        return;
    }
    // The key comes from index and not from the box, as Edit may have run ShowField and moved the
    // box back to the old line.
    field->SetValue(keys_[size_t(index)]);
    Click();
}

bool TDBLookupComboBox::WidgetEvent(QObject *watched, QEvent *event)
{
    if (watched == Widget() && EscapeCancelsEdit(link_, event))
        return true;
    return TWinControl::WidgetEvent(watched, event);
}

} // namespace zel
