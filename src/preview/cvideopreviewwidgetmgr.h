#pragma once
// The inputs the preview panel can show, cut into pages of four (input j of
// a page goes to tile j), and which page is current. One instance for the
// program, rebuilt whenever the inputs change (project opened, port scan);
// it writes the page setup into the project's preview tables at a save.

#include <QList>
#include <QObject>

#include <memory>
#include <vector>

class QSqlQuery;

class CVideoPreviewWidgetMgr : public QObject
{
    Q_OBJECT
public:
    using Page = QList<int>;   // input ports, 1 to 4

    // The instance, created on first use without pages.
    static CVideoPreviewWidgetMgr *getInstance();
    // Deletes the instance and its pages; the next getInstance makes a new one.
    static void destroyInstance();

    ~CVideoPreviewWidgetMgr() override;

    // The pages in order (copies: callers use the count and read the ports).
    QList<Page> getPages() const;
    // The current page, null when there is none.
    Page *getCurrentPage() const { return m_currentPage; }
    int getCurrentIndex() const { return m_currentIndex; }
    int getPageCount() const { return m_pageCount; }

    // Puts port at position i of the current page; false (nothing changed)
    // when i is not a position of it or there is no current page.
    bool setInputAt(int i, int port);
    // Makes page i current. An index outside the pages (a project without a
    // stored page gives -1, a file edited by hand anything) makes the first
    // page current, or none without pages; the index is then 0.
    void setCurrentPage(int i);
    // The next or the previous page, made current; at the last (first) page
    // the current page stays and is returned; null without pages. No wrap.
    Page *nextPage();
    Page *lastPage();

    // Cuts ports into pages of four and appends them; page 0 becomes current.
    void appendPages(const QList<int> &ports);
    // The same after discarding every page.
    void rebuildPages(const QList<int> &ports);

    // Writes the pages into CVideoPreviewProperty and one CVideoPreview row
    // of the current project, in one transaction (the caller has emptied
    // both tables). False, with nothing written, when a statement fails.
    bool saveAllToDB();
    // The same statements on a caller's query, inside the caller's
    // transaction (a project save that commits or rolls back as a whole).
    bool saveAllToDB(QSqlQuery &query);
    // Sets vp_CurID of the CVideoPreview rows to the current index.
    bool saveCurrentPageToDB();

private:
    CVideoPreviewWidgetMgr();
    void discardPages();
    void selectPage(int index);

    static CVideoPreviewWidgetMgr *s_instance;

    const int m_itemsPerPage = 4;
    int m_pageCount = 0;
    int m_currentIndex = 0;
    Page *m_currentPage = nullptr;
    std::vector<std::unique_ptr<Page>> m_pages;
};
