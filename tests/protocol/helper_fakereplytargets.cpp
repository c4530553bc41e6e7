/*
 * Implements the test reply targets by reading and writing the public fields declared in the
 * header. The constructor and destructor swap the installed targets. Setters record the calling
 * thread and, when sharedLog is set, a log line.
 */
#include "helper_fakereplytargets.h"

FakeReplyTargets::FakeReplyTargets()
{
    CReplyTargets::install(this);
}

FakeReplyTargets::~FakeReplyTargets()
{
    CReplyTargets::install(nullptr);
}

int FakeReplyTargets::previewTileCount() const
{
    return tiles.size();
}

int FakeReplyTargets::tileOutputPort(int tile) const
{
    // value() returns a zeroed FakeTile for a tile index outside the list, so a missing tile reads
    // as port 0.
    return tiles.value(tile).outputPort;
}

void FakeReplyTargets::setTileOutputPort(int tile, int outputPort)
{
    // Only the setters record a thread; the getters leave threads unchanged.
    threads.append(QThread::currentThread());
    tiles[tile].outputPort = outputPort;
}

int FakeReplyTargets::tileInputPort(int tile) const
{
    return tiles.value(tile).inputPort;
}

void FakeReplyTargets::setTileInput(int tile, int inputPort, const QString &title)
{
    threads.append(QThread::currentThread());
    tiles[tile].inputPort = inputPort;
    tiles[tile].title = title;
    if (sharedLog)
        sharedLog->append(QStringLiteral("tile %1 %2 %3").arg(tile).arg(inputPort).arg(title));
}

int FakeReplyTargets::nextBrowseTile() const
{
    return browseCounter;
}

void FakeReplyTargets::setNextBrowseTile(int tile)
{
    browseCounter = tile;
}

QString FakeReplyTargets::signalTypeIconPath(int cardType) const
{
    // iconRequests is mutable because this getter is const yet records each card type asked for.
    iconRequests.append(cardType);
    return fakeIconPath(cardType);
}

void FakeReplyTargets::setPreviewCardResolution(const QString &text)
{
    threads.append(QThread::currentThread());
    resolutions.append(text);
    if (sharedLog)
        sharedLog->append(QStringLiteral("resolution ") + text);
}

bool FakeReplyTargets::isNetworkLink() const
{
    return networkLink;
}

// Gives the same resource path whatever the card type is.
QString fakeIconPath(int)
{
    return QStringLiteral(":/images/communication_button.png");
}
