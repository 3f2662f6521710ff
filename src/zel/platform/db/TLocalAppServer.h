#pragma once

#include <zel/platform/db/IAppServer.h>

#include <QPointer>

namespace zel {

class TCustomProvider;

// The application server in the client's own process: it passes every call to one provider.
class TLocalAppServer : public IAppServer
{
public:
    explicit TLocalAppServer(TCustomProvider *provider);
    ~TLocalAppServer() override;

    TCustomProvider *Provider() const;

    // Each raises EDatabaseError when the provider was freed.
    TDataPacket AS_GetRecords(const QString &commandText, const TParams &params,
                              TRowCount count) override;
    void AS_Execute(const QString &commandText, const TParams &params) override;
    TUpdateResult AS_ApplyUpdates(const TDelta &delta, int maxErrors) override;
    void AS_StartApplying() override;
    std::vector<TUpdateError> AS_ApplyChanges(const TDelta &delta, const std::vector<int> &changes,
                                              int maxErrors) override;
    void AS_EndApplying(bool commit) override;
    qint64 AS_GeneratorValue(const QString &generator, qint64 increment) override;

private:
    TCustomProvider &CheckedProvider() const;

    QPointer<TCustomProvider> provider_;
};

} // namespace zel
