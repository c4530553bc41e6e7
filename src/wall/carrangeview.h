#pragma once
// The wall view: owns the scenes of the five video walls and shows one of
// them at a time.

#include <QGraphicsView>

class CItemOpenWindow;
class CSceneOpenWindow;

class CArrangeView : public QGraphicsView
{
    Q_OBJECT
public:
    static constexpr int kWallCount = 5;
    static constexpr int kDefaultZoom = 145;

    explicit CArrangeView(QWidget *parent = nullptr);
    ~CArrangeView() override;

    // The window scene of walls 2 to 5; wall 1's for any other number.
    CSceneOpenWindow *getOpenWindowScene(int wall) const;

public slots:
    // Deletes a closed window (which takes it out of its scene); null is ignored.
    void sl_DelItem(CItemOpenWindow *pItem);
    // Walls 1 to 5: tells the device the wall's grid again, which empties it,
    // and removes every window of the wall. Other numbers do nothing.
    void sl_DelAllItem(int nSceneID);

private:
    CSceneOpenWindow *m_pOpenWindowScenes[kWallCount] = {};
};
