#pragma once
// One video window on a wall: a rectangle of the wall's open-window scene that
// stands for a layer window of the splicing processor, addressed by the device
// through its wall and window ID.

#include <QGraphicsObject>
#include <QImage>
#include <QRectF>
#include <QSize>

#include <memory>

class CItemOpenWindow : public QGraphicsObject
{
    Q_OBJECT
public:
    explicit CItemOpenWindow(QGraphicsItem *parent = nullptr);

    // (0, 0, drawn width, drawn height).
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // The layer is also the window's stacking value in the scene.
    void setLayer(int layer);

    // The window's position and size (not the drawn size), scene units.
    QRectF windowRect() const;
    // Places the window and gives it that size, as size and drawn size.
    void setWindowRect(const QRectF &rect);

    // Grows the window to the smallest block of whole screens of its scene
    // that contains it, after saving its geometry as the pre-zoom rectangle.
    // No layer-limit check: the callers make it. Without a wall scene only
    // the pre-zoom rectangle changes.
    void zoomToCoveredScreens();

    double m_dWidth = 253;        // the window's size, scene units: what the
    double m_dHeight = 159;       // layer limits and the device commands use
    double m_dDrawWidth = 253;    // the size painted; differs from the size only
    double m_dDrawHeight = 159;   // while a two-finger resize is under way
    int m_nWindowId = 0;          // 1 to 288
    int m_nLayer = 0;             // 1 to 288
    int m_nInputPort = 0;         // device input port the window shows
    QRectF m_rectPreZoom{0, 0, 253, 159};   // what "Reducing down" restores

    // Live video. A player hands the window each frame; the window keeps its
    // own copy (the frame handed over lives in memory the decoder keeps
    // writing). A null image leaves the window without video.
    void setVideoImage(const QImage &image);
    void clearVideoImage();
    // Pixels available for video: the window's width, and its height less
    // the title strip; 0 × 0 while the window is in no scene.
    QSize getVideoSize() const;

    std::unique_ptr<QImage> m_pVideoImage;   // latest frame, created by the first setVideoImage
    // The video image is painted only while this is set; a player clears it
    // while it rebuilds its converter.
    bool m_bShowImage = true;

private:
    // Decorations grow with the wall: the larger of scene width / 1200 and height / 700.
    double decorationScale() const;
    double titleHeight() const { return 25 * decorationScale(); }
    // The video frame scaled to the area under the title strip.
    void paintVideo(QPainter *painter) const;
};
