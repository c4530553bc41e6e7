#pragma once
// The registry of imported center-control projects: the SQLite file
// "CenterControl/Pjt.CntrCtrl" of the program folder, one row per project with
// its name and the IP address and device ID of the center-control host it
// drives. The center-control dialog opens it once and keeps it open.
//
// Every value is bound, never pasted into a statement. Each write is its own
// transaction: committed when the statement succeeds, rolled back otherwise,
// so a write that returns true is already durable.

#include <QList>
#include <QObject>
#include <QSqlDatabase>
#include <QString>

class QSqlQuery;

class CDataBaseCenterCtrlProperty : public QObject
{
    Q_OBJECT
public:
    static const char *const kConnectionName;

    struct Project
    {
        QString name;
        QString hostIP;
        QString deviceID;
    };

    // Opens (and on first use creates) the registry at filePath and creates
    // its table when it is missing. When the file cannot be opened or is no
    // registry (not a database, or its table cannot be made), query stays
    // null, openError() says why, and every operation fails without running
    // anything.
    explicit CDataBaseCenterCtrlProperty(const QString &filePath);
    // An empty wrapper: no connection, no query.
    explicit CDataBaseCenterCtrlProperty(QObject *parent = nullptr);
    ~CDataBaseCenterCtrlProperty() override;

    QSqlDatabase database;
    QSqlQuery *query = nullptr;

    bool isOpen() const { return query != nullptr; }
    // The file's path and, when it did not open, why.
    QString filePath() const { return m_filePath; }
    QString openError() const { return m_openError; }

    bool createTable();
    bool updateHostIP(const QString &hostIP, const QString &projectName);
    bool updateDeviceID(const QString &deviceID, const QString &projectName);
    // False when the name is registered already (the name is unique).
    bool insertProject(const QString &projectName, const QString &hostIP, const QString &deviceID);
    bool deleteProject(const QString &projectName);

    // The number of registered projects, -1 when it cannot be read.
    int projectCount();
    // Every registered project in import order.
    QList<Project> projects();

    void close();

private:
    QString m_filePath;
    QString m_openError;

    // Runs the prepared statement with its bound values as one transaction.
    bool execWrite(const QString &statement, const QVariantList &values);
};
