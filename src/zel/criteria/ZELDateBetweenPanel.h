#pragma once

#include <zel/criteria/ZELControls.h>
#include <zel/criteria/ZELControlsInterface.h>
#include <zel/criteria/ZELDateTimePanel.h>
#include <zel/criteria/ZELSQLDateFormat.h>
#include <zel/platform/core/TNotifyEvent.h>

namespace zel {

// A date range criterion: "du", the start date, "au", the end date, in one borderless row of
// 240 x 30 pixels, both dates on today's. It yields the half-open range from the start date to
// the day after the end date and a French description of the range. Leaving the end date while
// it lies before the start date shows a message and puts the end date back on the start date.
// Closing a calendar of either date raises OnDateChange, with the panel as sender.
class TZELDateBetweenPanel : public TZELDateTimePanel, public IZELCriteria
{
    Q_OBJECT
    Q_PROPERTY(zel::TZELdateEdit *EditDebut READ EditDebut STORED false)
    Q_PROPERTY(zel::TZELdateEdit *EditFin READ EditFin STORED false)
    Q_PROPERTY(QString SQLDateDebut READ SQLDateDebut STORED false)
    Q_PROPERTY(QString SQLdateFin READ SQLdateFin STORED false)
    Q_PROPERTY(zel::TNotifyEvent OnDateChange MEMBER OnDateChange)

public:
    Q_INVOKABLE explicit TZELDateBetweenPanel(zel::TComponent *AOwner);

    void SetEnabled(bool enabled) override;

    TZELdateEdit *EditDebut() const { return editDebut_; }
    TZELdateEdit *EditFin() const { return editFin_; }
    // The dates as SQL texts, quoted in SQLDateFormat; the end date itself, without the day that
    // the clause adds.
    QString SQLDateDebut() const;
    QString SQLdateFin() const;

    // The form of the dates in the SQL texts and the clause: the InterBase form unless set for
    // the database that the clause goes to. Not stored: the program knows the database only once
    // it connects.
    TZELSQLDateFormat SQLDateFormat() const { return sqlDateFormat_; }
    void SetSQLDateFormat(TZELSQLDateFormat value) { sqlDateFormat_ = value; }

    QString GetSQLClause(bool AddAnd) override;
    void AddSQLClause(QString &SQL) override;
    QString GetCriteriaText(const QString &Suffix) override;

    // Handler of EditFin's OnExit.
    void CheckDateOrder(TObject *Sender);
    // Handler of OnCloseUp of both dates.
    void DateCloseUp(TObject *Sender);

    TNotifyEvent OnDateChange;

private:
    TZELdateEdit *editDebut_ = nullptr;
    TZELdateEdit *editFin_ = nullptr;
    TZELSQLDateFormat sqlDateFormat_ = sdfInterBase;
};

} // namespace zel
