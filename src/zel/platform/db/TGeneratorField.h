#pragma once

#include <zel/platform/core/TPersistent.h>

#include <QString>

namespace zel {

// Where a client dataset's new records take their key: the field Field gets the value of the
// generator Generator (a Firebird generator, a PostgreSQL sequence, SQLite's counter; see
// TIBDatabase::Gen_Id) once IncrementBy is added to it, through the dataset's provider, when a
// record is inserted (gamOnNewRecord) or when it is posted with the field still empty
// (gamOnPost). The key is the record's before any apply, and a failed apply never gives it back.
// Without Field or Generator nothing happens.
class TGeneratorField : public TPersistent
{
    Q_OBJECT

public:
    enum TGeneratorApplyEvent { gamOnNewRecord, gamOnPost };
    Q_ENUM(TGeneratorApplyEvent)

private:
    Q_PROPERTY(QString Field READ Field WRITE SetField)
    Q_PROPERTY(QString Generator READ Generator WRITE SetGenerator)
    Q_PROPERTY(qint32 IncrementBy READ IncrementBy WRITE SetIncrementBy)
    Q_CLASSINFO("default:IncrementBy", "1")
    Q_PROPERTY(
        zel::TGeneratorField::TGeneratorApplyEvent ApplyEvent READ ApplyEvent WRITE SetApplyEvent)
    Q_CLASSINFO("default:ApplyEvent", "gamOnNewRecord")

public:
    explicit TGeneratorField(QObject *parent = nullptr);

    const QString &Field() const { return field_; }
    void SetField(const QString &field) { field_ = field; }
    // An SQL name: checked when a key is taken.
    const QString &Generator() const { return generator_; }
    void SetGenerator(const QString &generator) { generator_ = generator; }
    // Raises EDatabaseError below 1: a key is never handed out twice.
    qint32 IncrementBy() const { return incrementBy_; }
    void SetIncrementBy(qint32 increment);
    TGeneratorApplyEvent ApplyEvent() const { return applyEvent_; }
    void SetApplyEvent(TGeneratorApplyEvent event) { applyEvent_ = event; }

    // True when Field and Generator are both set.
    bool IsComplete() const { return !field_.isEmpty() && !generator_.isEmpty(); }

    void Assign(const TPersistent *source) override;

private:
    QString field_;
    QString generator_;
    qint32 incrementBy_ = 1;
    TGeneratorApplyEvent applyEvent_ = gamOnNewRecord;
};

using TGeneratorApplyEvent = TGeneratorField::TGeneratorApplyEvent;
using enum TGeneratorField::TGeneratorApplyEvent;

} // namespace zel
