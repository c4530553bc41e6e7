/*
 * Keeps the preview's input ports cut into pages of m_itemsPerPage, in a singleton created on
 * first use, with the current page tracked both by index and by pointer. appendPages or
 * rebuildPages fill the pages and select page 0. setCurrentPage, nextPage and lastPage move
 * through the pages via selectPage, which keeps the index and the pointer in step. The save
 * methods write the pages and the current index into the project database.
 */
#include "preview/cvideopreviewwidgetmgr.h"

#include "app/cdatabaseproject.h"
#include "app/globals.h"

#include <QDebug>
#include <QSqlError>

CVideoPreviewWidgetMgr *CVideoPreviewWidgetMgr::s_instance = nullptr;

CVideoPreviewWidgetMgr::CVideoPreviewWidgetMgr() = default;

CVideoPreviewWidgetMgr::~CVideoPreviewWidgetMgr()
{
    // Clears the static pointer only when it refers to this object.
    if (s_instance == this)
        s_instance = nullptr;
}

CVideoPreviewWidgetMgr *CVideoPreviewWidgetMgr::getInstance()
{
    if (!s_instance)
        s_instance = new CVideoPreviewWidgetMgr;
    return s_instance;
}

void CVideoPreviewWidgetMgr::destroyInstance()
{
    if (!s_instance)
        return;
    s_instance->discardPages();
    delete s_instance;
    s_instance = nullptr;
}

QList<CVideoPreviewWidgetMgr::Page> CVideoPreviewWidgetMgr::getPages() const
{
    QList<Page> pages;
    // Each page is copied, so callers cannot change the stored ports through the result.
    for (const auto &page : m_pages)
        pages.append(*page);
    return pages;
}

bool CVideoPreviewWidgetMgr::setInputAt(int i, int port)
{
    if (!m_currentPage || i < 0 || i >= m_currentPage->size())
        return false;
    (*m_currentPage)[i] = port;
    return true;
}

void CVideoPreviewWidgetMgr::selectPage(int index)
{
    m_currentIndex = index;
    // The index is stored even when it is out of range, and the page pointer is then null. The
    // sign test runs before the size_t cast, so -1 never wraps to a huge value.
    m_currentPage = index >= 0 && size_t(index) < m_pages.size() ? m_pages[size_t(index)].get()
                                                                  : nullptr;
}

void CVideoPreviewWidgetMgr::setCurrentPage(int i)
{
    // A page the list does not hold would leave both page moves stuck.
    selectPage(i >= 0 && size_t(i) < m_pages.size() ? i : 0);
}

CVideoPreviewWidgetMgr::Page *CVideoPreviewWidgetMgr::nextPage()
{
    // Moves only while both m_pageCount and the real list allow one more page; at the end the
    // current page comes back unchanged.
    if (m_currentIndex < m_pageCount - 1 && size_t(m_currentIndex + 1) < m_pages.size()) {
        selectPage(m_currentIndex + 1);
        return m_currentPage;
    }
    return m_pages.empty() ? nullptr : m_currentPage;
}

CVideoPreviewWidgetMgr::Page *CVideoPreviewWidgetMgr::lastPage()
{
    if (m_currentIndex > 0 && size_t(m_currentIndex - 1) < m_pages.size()) {
        selectPage(m_currentIndex - 1);
        return m_currentPage;
    }
    return m_pages.empty() ? nullptr : m_currentPage;
}

void CVideoPreviewWidgetMgr::appendPages(const QList<int> &ports)
{
    // With 10 ports and 4 per page, full is 2 and the remainder of 2 adds a third page holding
    // ports 8 and 9, so m_pageCount ends at 3.
    const int full = ports.size() / m_itemsPerPage;
    m_pageCount = full;
    for (int p = 0; p < full; ++p)
        m_pages.push_back(std::make_unique<Page>(ports.mid(p * m_itemsPerPage, m_itemsPerPage)));
    if (ports.size() % m_itemsPerPage != 0) {
        m_pages.push_back(std::make_unique<Page>(ports.mid(full * m_itemsPerPage)));
        ++m_pageCount;
    }
    if (!m_pages.empty())
        selectPage(0);
}

void CVideoPreviewWidgetMgr::rebuildPages(const QList<int> &ports)
{
    discardPages();
    appendPages(ports);
}

void CVideoPreviewWidgetMgr::discardPages()
{
    // The pointer is cleared because it points into a page that the clear frees.
    m_currentPage = nullptr;
    m_pages.clear();
}

bool CVideoPreviewWidgetMgr::saveAllToDB()
{
    CDataBaseProject db(g_strProjectFile);
    if (!db.openSucceeded()) {
        db.close();
        return false;
    }
    // Short-circuiting stops at the first step that fails, and any failure rolls back so that no
    // partial set of rows stays.
    bool ok = db.database.transaction() && saveAllToDB(db.query) && db.database.commit();
    if (!ok) {
        qWarning() << "preview pages not saved:" << db.query.lastError().text();
        db.database.rollback();
    }
    db.close();
    return ok;
}

bool CVideoPreviewWidgetMgr::saveAllToDB(QSqlQuery &query)
{
    query.prepare(QStringLiteral("INSERT INTO CVideoPreviewProperty (vpp_OneVideo, vpp_InPort, vpp_OutPort) "
                                 "VALUES (?, ?, ?)"));
    // vpp_OneVideo numbers ports across all pages: pages of 4, 4 and 2 ports give 0 to 9.
    int running = 0;
    for (const auto &page : m_pages) {
        for (int port : *page) {
            query.addBindValue(running++);
            query.addBindValue(port);
            query.addBindValue(0);
            if (!query.exec())
                return false;
        }
    }
    query.prepare(QStringLiteral("INSERT INTO CVideoPreview (vp_TotalPageCount, vp_CurID, vp_IsShow) "
                                 "VALUES (?, ?, ?)"));
    query.addBindValue(int(m_pages.size()));
    query.addBindValue(m_currentIndex);
    query.addBindValue(0);
    return query.exec();
}

bool CVideoPreviewWidgetMgr::saveCurrentPageToDB()
{
    CDataBaseProject db(g_strProjectFile);
    if (!db.openSucceeded()) {
        db.close();
        return false;
    }
    bool ok = db.database.transaction();
    db.query.prepare(QStringLiteral("UPDATE CVideoPreview SET vp_CurID = ?"));
    db.query.addBindValue(m_currentIndex);
    // The update runs only when the transaction began, and the statement has no WHERE, so every
    // CVideoPreview row gets the index.
    ok = ok && db.query.exec() && db.database.commit();
    if (!ok)
        db.database.rollback();
    db.close();
    return ok;
}
