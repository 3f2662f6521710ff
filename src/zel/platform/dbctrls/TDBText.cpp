/*
 * Copies the display text of the linked field into a QLabel each time the link reports a change.
 */
#include <zel/platform/dbctrls/TDBText.h>

#include <zel/platform/core/ClassRegistry.h>
#include <zel/platform/db/TField.h>

#include <QLabel>

namespace zel {

namespace {
[[maybe_unused]] const bool registered = (RegisterClass<TDBText>(), true);
} // namespace

TDBText::TDBText(TComponent *AOwner)
    : TControl(AOwner, new QLabel)
{
    SetClickOnMouse(true);
    // A QLabel would otherwise detect text that looks like HTML and render it; this way field text
    // appears as it stands.
    Label()->setTextFormat(Qt::PlainText);
    SetBounds(0, 0, 65, 17);
    link_.OnDataChange = [this] { ShowField(); };
}

TDBText::~TDBText()
{
    BeginDestroy();
    // ShowField does not check for destruction, so the hook must go before the link is detached.
    link_.OnDataChange = nullptr;
    link_.SetDataSource(nullptr);
}

QLabel *TDBText::Label() const
{
    return static_cast<QLabel *>(Widget());
}

QString TDBText::Text() const
{
    return Label()->text();
}

void TDBText::SetDataSource(TDataSource *dataSource)
{
    if (dataSource == link_.DataSource())
        return;
    link_.SetDataSource(dataSource);
    ShowField();
}

void TDBText::ShowField()
{
    const TField *field = link_.Field();
    Label()->setText(field != nullptr ? field->DisplayText() : QString());
}

} // namespace zel
