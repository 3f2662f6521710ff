/*
 * Shows a field's text in a memo and holds back what the user types until it is written.
 * UserChanged sets pending_ and asks for edit state, ShowField leaves the memo alone while the
 * text waits, and UpdateRecord writes it on exit or when the link reports a coming post.
 */
#include <zel/platform/dbctrls/TDBMemo.h>

#include <zel/platform/core/ClassRegistry.h>
#include <zel/platform/db/TField.h>
#include <zel/platform/dbctrls/private/EscapeCancelsEdit.h>

#include <QWidget>

namespace zel {

namespace {
[[maybe_unused]] const bool registered = (RegisterClass<TDBMemo>(), true);
} // namespace

TDBMemo::TDBMemo(TComponent *AOwner)
    : TCustomMemo(AOwner)
{
    link_.OnDataChange = [this] { ShowField(); };
    link_.OnUpdateData = [this] { UpdateRecord(); };
    ShowField();
}

TDBMemo::~TDBMemo()
{
    BeginDestroy();
    link_.OnDataChange = nullptr;
    link_.OnUpdateData = nullptr;
    link_.SetDataSource(nullptr);
}

void TDBMemo::SetDataSource(TDataSource *dataSource)
{
    if (dataSource == link_.DataSource())
        return;
    link_.SetDataSource(dataSource);
    ShowField();
}

bool TDBMemo::CanEdit() const
{
    return link_.Field() != nullptr && link_.DataSet()->CanModify();
}

void TDBMemo::ShowField()
{
    if (Destroying())
        return;
    UpdateReadOnly();
    // The user's own text stays while it waits to be written.
    if (pending_ && link_.Editing())
        return;
    // Once editing has ended, as after a cancel, the unwritten text is dropped and the field's own
    // comes back.
    pending_ = false;
    const TField *field = link_.Field();
    SetText(field != nullptr ? field->Text() : QString());
}

void TDBMemo::UserChanged()
{
    // Set first: putting the dataset in edit shows the record again.
    pending_ = true;
    // A refused edit gives up the typed text and shows the field's again.
    if (!link_.Edit()) {
        pending_ = false;
        ShowField();
    }
}

void TDBMemo::UpdateRecord()
{
    TField *field = link_.Field();
    if (!pending_ || field == nullptr || !link_.Editing())
        return;
    field->SetText(Text());
    // Cleared last, so that a data change told during SetText does not reset the memo.
    pending_ = false;
}

void TDBMemo::DoExit()
{
    UpdateRecord();
    TCustomMemo::DoExit();
}

bool TDBMemo::WidgetEvent(QObject *watched, QEvent *event)
{
    if (watched == Widget() && EscapeCancelsEdit(link_, event))
        return true;
    return TCustomMemo::WidgetEvent(watched, event);
}

} // namespace zel
