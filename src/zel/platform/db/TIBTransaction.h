#pragma once

#include <zel/platform/core/TComponent.h>

#include <QPointer>

namespace zel {

class TIBDatabase;

// A transaction on the connection of its database. Commit and Rollback end it; the next
// statement of a dataset on it starts a new one. Freeing an active transaction rolls it back.
class TIBTransaction : public TComponent
{
    Q_OBJECT
    Q_PROPERTY(zel::TIBDatabase *DefaultDatabase READ DefaultDatabase WRITE SetDefaultDatabase)
    Q_PROPERTY(bool Active READ Active WRITE SetActive)
    Q_CLASSINFO("default:Active", "False")

public:
    Q_INVOKABLE explicit TIBTransaction(zel::TComponent *AOwner);
    ~TIBTransaction() override;

    TIBDatabase *DefaultDatabase() const;
    // Raises EDatabaseError while active.
    void SetDefaultDatabase(TIBDatabase *database);

    bool Active() const { return active_; }
    bool InTransaction() const { return active_; }
    // True starts the transaction; False commits it.
    void SetActive(bool value);

    // Connects the database when needed. Raises EDatabaseError when the transaction is active,
    // when it has no database, or when another transaction runs on the database's connection.
    void StartTransaction();
    // Both raise EDatabaseError when the transaction is not active or the database refuses; a
    // transaction whose commit failed stays active.
    void Commit();
    void Rollback();

    void Loaded() override;

private:
    void End(bool commit);

    QPointer<TIBDatabase> database_;
    bool active_ = false;
    bool streamedActive_ = false;
};

} // namespace zel
