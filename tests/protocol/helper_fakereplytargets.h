#pragma once
// Reply targets for tests: four preview tiles, an icon path per card type, a
// splice dialog that records the resolutions it is given and a switchable
// network link. Every call is logged with the thread it ran on, and an
// optional shared log lets a test see the targets' calls in order with
// signals it records itself.

#include "protocol/creplytargets.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QThread>

struct FakeTile
{
    int outputPort = 0;
    int inputPort = 0;
    QString title;
};

class FakeReplyTargets : public CReplyTargets
{
public:
    // Installs itself; the destructor puts the built-in targets back.
    FakeReplyTargets();
    ~FakeReplyTargets() override;

    int previewTileCount() const override;
    int tileOutputPort(int tile) const override;
    void setTileOutputPort(int tile, int outputPort) override;
    int tileInputPort(int tile) const override;
    void setTileInput(int tile, int inputPort, const QString &title) override;
    int nextBrowseTile() const override;
    void setNextBrowseTile(int tile) override;
    QString signalTypeIconPath(int cardType) const override;
    void setPreviewCardResolution(const QString &text) override;
    bool isNetworkLink() const override;

    QList<FakeTile> tiles = QList<FakeTile>() << FakeTile() << FakeTile() << FakeTile()
                                              << FakeTile();
    int browseCounter = kBrowseTileWrap;
    bool networkLink = false;
    QStringList resolutions;
    mutable QList<int> iconRequests;
    // Threads the changing calls ran on.
    QList<QThread *> threads;
    // Entries "tile <n> <input> <title>" and "resolution <text>", when set.
    QStringList *sharedLog = nullptr;
};

// An icon that exists in the program's resources (needs the resources).
QString fakeIconPath(int cardType);
