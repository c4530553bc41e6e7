#pragma once
// The matrix view: shows the output cells of the matrix scene, which the
// login builds.

#include <QGraphicsView>

class CSceneMatrix;

class CMainView : public QGraphicsView
{
    Q_OBJECT
public:
    explicit CMainView(QWidget *parent = nullptr);
    ~CMainView() override;

    // Builds the matrix scene (once; later calls keep it).
    void initScene();
    // Null until initScene has run.
    CSceneMatrix *getScene() const { return m_pScene; }
    // The zoom slider's value in percent; values below 10 count as 10.
    void setZoomValue(int value);
    int zoomValue() const { return m_nZoom; }

private:
    CSceneMatrix *m_pScene = nullptr;
    int m_nZoom = 150;
};
