#pragma once
// The preview panel: four tiles in display order, paged over the inputs of
// the input tree.

#include <QList>
#include <QVector>
#include <QWidget>

class CVideoPreviewItem;

class CVideoPreviewWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kTileCount = 4;

    explicit CVideoPreviewWidget(QWidget *parent = nullptr);

    QList<CVideoPreviewItem *> items() const { return m_items; }
    // Tile sizes follow the layout.
    void adjustItemSize() {}
    // Starts the tiles' streams (the player comes with the preview's player).
    void initUi() {}
    // Stops every tile's player; the tiles restart (the players come with
    // the preview's player).
    void refreshVideos() {}
    // The ports of all inputs, split into pages of four tiles.
    void initPageData(const QVector<int> &ports);
    int pageCount() const { return m_pages.size(); }
    int currentPage() const { return m_nCurrentPage; }

public slots:
    void sl_lastPage();
    void sl_nextPage();
    void sl_initItemCount(QVector<int> &ports);

signals:
    // The input tree renamed the input of this port.
    void si_ReName(uint nPort);

private:
    void showPage(int page);

    QList<CVideoPreviewItem *> m_items;
    QList<QVector<int>> m_pages;
    int m_nCurrentPage = 0;
};
