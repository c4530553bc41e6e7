#pragma once
// One tile of the preview panel: the input it shows (0 for none). The
// player that feeds it comes with the preview's player.

#include <QFrame>

class CVideoPreviewItem : public QFrame
{
    Q_OBJECT
public:
    explicit CVideoPreviewItem(int index, QWidget *parent = nullptr);

    int index() const { return m_nIndex; }
    int inputPort() const { return m_nInputPort; }
    void setInputPort(int port);

private:
    int m_nIndex;
    int m_nInputPort = 0;
};
