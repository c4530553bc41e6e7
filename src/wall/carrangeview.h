#pragma once
// The wall view: owns the scenes of the five video walls and shows one of
// them at a time.

#include <QGraphicsView>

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

private:
    CSceneOpenWindow *m_pOpenWindowScenes[kWallCount] = {};
};
