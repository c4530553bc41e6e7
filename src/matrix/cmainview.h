#pragma once
// The matrix view: shows the output cells of the matrix scene, which the
// login builds; zooms it with the wheel and the main window's slider; turns
// presses into the matrix's selection rules (a cell is selected together with
// its output group); selects every cell on Ctrl+A and passes Space and the
// arrow keys to a running plan poll.

#include <QGraphicsView>

class CSceneMatrix;
class QGraphicsItem;

class CMainView : public QGraphicsView
{
    Q_OBJECT
public:
    // The zoom's bounds: the slider's lowest value, and the wheel's highest.
    static constexpr int kMinZoom = 10;
    static constexpr int kMaxZoom = 600;
    static constexpr int kWheelStep = 6;

    explicit CMainView(QWidget *parent = nullptr);
    ~CMainView() override;

    // Builds the matrix scene and its cells from the current project (the 4 x
    // 4 default cells when it holds no outputs). Once; later calls keep it.
    void initScene();
    // Null until initScene has run.
    CSceneMatrix *getScene() const { return m_pScene; }

    // 2 to the power (zoom - 150) / 50: 150 shows the cells at their size.
    double scaleFactor() const;
    // Scales the view by scaleFactor() (the previous transformation is dropped).
    void applyZoom();
    // The slider's value; values below kMinZoom count as kMinZoom.
    void setZoomValue(int value);
    int zoomValue() const { return m_nZoomValue; }
    // Zoom steps of the wheel; both move the main window's slider along.
    void zoomIn(int step);
    void zoomOut(int step);

    // Selects (or deselects) the cells of the output group of item's output;
    // nothing for a cell in no group or without record.
    void selectGroupOf(QGraphicsItem *item);
    void deselectGroupOf(QGraphicsItem *item);

    // The zoom value, saved with the outputs; the scene's load writes it.
    int m_nZoomValue = 150;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void setGroupSelected(QGraphicsItem *item, bool selected);
    // Hands the zoom to the main window's slider, which clamps it to its range.
    void moveSlider();

    CSceneMatrix *m_pScene = nullptr;
};
