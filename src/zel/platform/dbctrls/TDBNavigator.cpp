/*
 * Shows a row of tool buttons that move through, edit and refresh a dataset. ButtonEnabled holds
 * the rules for what is possible in the dataset's present state, and both the look of the buttons
 * and the clicks obey it. Notifications from link_ recompute all buttons through UpdateButtons; a
 * click goes through BtnClick, which calls the dataset and then recomputes them once more. One
 * number identifies a button everywhere: its TNavigateBtn value is also its index in looks and
 * buttons_.
 */
#include <zel/platform/dbctrls/TDBNavigator.h>

#include <zel/platform/core/ClassRegistry.h>
#include <zel/platform/db/TDataSet.h>
#include <zel/platform/ui/Dialogs.h>

#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>

namespace zel {

namespace {

[[maybe_unused]] const bool registered = (RegisterClass<TDBNavigator>(), true);

// Text and tooltip of one button. The entries of looks must stand in the order of TNavigateBtn,
// since they are found by its value.
struct TButtonLook
{
    const char *text;
    const char *hint;
};

// Glyphs that every font has, and the French hints the users read.
constexpr std::array<TButtonLook, TDBNavigator::nbRefresh + 1> looks = {{
    {"|\u25C0", "Premier enregistrement"},
    {"\u25C0", "Enregistrement précédent"},
    {"\u25B6", "Enregistrement suivant"},
    {"\u25B6|", "Dernier enregistrement"},
    {"+", "Insérer un enregistrement"},
    {"\u2212", "Supprimer l'enregistrement"},
    {"\u25B2", "Modifier l'enregistrement"},
    {"\u2713", "Valider la modification"},
    {"\u2715", "Annuler la modification"},
    {"\u21BB", "Rafraîchir les données"},
}};

} // namespace

TDBNavigator::TDBNavigator(TComponent *AOwner)
    : TWinControl(AOwner, new QWidget, Qt::NoFocus)
{
    auto *layout = new QHBoxLayout(Widget());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Relies on the values running from 0 to nbRefresh without gaps; a button added after
    // nbRefresh would need this bound, the one in UpdateButtons and the size of looks changed.
    for (int i = 0; i <= nbRefresh; ++i) {
        auto *button = new QToolButton(Widget());
        button->setText(QString::fromUtf8(looks[size_t(i)].text));
        button->setToolTip(QString::fromUtf8(looks[size_t(i)].hint));
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // With no focus for the buttons, a click does not take it from the control being edited.
        button->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(button);
        buttons_[size_t(i)] = button;
        // A copy for each turn of the loop, captured by value, so that each button keeps its own
        // number.
        const auto which = TNavigateBtn(i);
        QObject::connect(button, &QToolButton::clicked, this,
                         [this, which] { Guard([this, which] { BtnClick(which); }); });
    }
    SetBounds(0, 0, 240, 25);
    // The four events all lead to the same full recomputation, so the order in which they come
    // does not matter.
    link_.OnLayoutChange = [this] { UpdateButtons(); };
    link_.OnDataSetChange = [this] { UpdateButtons(); };
    link_.OnScroll = [this] { UpdateButtons(); };
    link_.OnRecordChange = [this] { UpdateButtons(); };
    UpdateButtons();
}

TDBNavigator::~TDBNavigator()
{
    BeginDestroy();
    // Cleared before detaching, so that no notification reaches the buttons during destruction.
    link_.OnLayoutChange = nullptr;
    link_.OnDataSetChange = nullptr;
    link_.OnScroll = nullptr;
    link_.OnRecordChange = nullptr;
    link_.SetDataSource(nullptr);
}

void TDBNavigator::SetDataSource(TDataSource *dataSource)
{
    if (dataSource == link_.DataSource())
        return;
    link_.SetDataSource(dataSource);
    UpdateButtons();
}

bool TDBNavigator::ButtonEnabled(TNavigateBtn button) const
{
    // Comes first because the lines below use the dataset, which needs an active link.
    if (!link_.Active())
        return false;
    const TDataSet *dataSet = link_.DataSet();
    const bool browsing = dataSet->State() == dsBrowse;
    // Any active state other than dsBrowse counts as editing, so Post and Cancel are enabled
    // exactly when the other buttons are not.
    const bool editing = !browsing;
    const bool canModify = dataSet->CanModify();
    switch (button) {
    case nbFirst:
    case nbPrior:
        return browsing && dataSet->RecNo() > 1;
    case nbNext:
    case nbLast:
        // RecordCount may cover only the rows read so far. At record 50 of 50 the buttons stay
        // enabled while more rows wait to be read, and are disabled once AllRowsRead is true.
        return browsing && (dataSet->RecNo() < dataSet->RecordCount() || !dataSet->AllRowsRead());
    case nbInsert:
        return browsing && canModify;
    case nbDelete:
        return browsing && canModify && !dataSet->IsEmpty();
    case nbEdit:
        return browsing && canModify && !dataSet->IsEmpty();
    case nbPost:
    case nbCancel:
        return editing;
    case nbRefresh:
        return browsing;
    }
    return false;
}

void TDBNavigator::UpdateButtons()
{
    for (int i = 0; i <= nbRefresh; ++i)
        buttons_[size_t(i)]->setEnabled(ButtonEnabled(TNavigateBtn(i)));
}

void TDBNavigator::BtnClick(TNavigateBtn button)
{
    // Asks for the state at the moment of the click instead of relying on how the button looks.
    // Past this test the dataset is active.
    if (!ButtonEnabled(button))
        return;
    TDataSet *dataSet = link_.DataSet();
    switch (button) {
    case nbFirst:
        dataSet->First();
        break;
    case nbPrior:
        dataSet->Prior();
        break;
    case nbNext:
        dataSet->Next();
        break;
    case nbLast:
        dataSet->Last();
        break;
    case nbInsert:
        dataSet->Insert();
        break;
    case nbDelete:
        // Without confirmDelete_ the question is never shown. With it, only OK deletes; any other
        // answer leaves the record.
        if (!confirmDelete_ || MessageDlg(QStringLiteral("Supprimer l'enregistrement ?"),
                                          mtConfirmation, TMsgDlgButtons(mbOK) | mbCancel) == mrOk)
            dataSet->Delete();
        break;
    case nbEdit:
        dataSet->Edit();
        break;
    case nbPost:
        dataSet->Post();
        break;
    case nbCancel:
        dataSet->Cancel();
        break;
    case nbRefresh:
        dataSet->Refresh();
        break;
    }
    // An exception from the action skips this line and goes to the Guard around the click.
    UpdateButtons();
}

} // namespace zel
