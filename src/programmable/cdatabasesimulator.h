#pragma once
// A center-control simulator project (".KRB", exported by the design tool,
// and its copy "touchctrl.db" in an imported project's folder): checks that a
// file is such an export, reads and writes the center-control host's IP
// address and device ID, and writes the page and object images out as files.
//
// One object at a time, for the length of one operation, on the connection
// "SimulatorDBConnection". A file picked for import is opened read-only: the
// import never changes it.

#include <QObject>
#include <QSqlDatabase>
#include <QString>

class QSqlQuery;

class CDataBaseSimulator : public QObject
{
    Q_OBJECT
public:
    static const char *const kConnectionName;

    enum OpenMode { ReadWrite, ReadOnly };

    explicit CDataBaseSimulator(const QString &filePath, OpenMode mode = ReadWrite);
    // An empty reader: no connection, no query.
    explicit CDataBaseSimulator(QObject *parent = nullptr);
    ~CDataBaseSimulator() override;

    QSqlDatabase database;
    QSqlQuery *query = nullptr;

    // True when the file is a simulator export with every table the program
    // uses; otherwise the operator has been shown the reason ("Error").
    bool checkTables();
    // The first ProjectEx row's host IP and device ID; false (arguments
    // untouched) when there is no row.
    bool readHostAndDevice(QString &hostIP, QString &deviceID);
    // Set the value in every ProjectEx row and commit; on a failure nothing
    // is written.
    void updateHostIP(const QString &hostIP);
    void updateDeviceID(const QString &deviceID);
    // Writes each page's image to pictureFolder + "<page>/<page>_1.png" and the
    // images of the objects on pages of type 1 and 2 to
    // pictureFolder + "<page>/obj/<object>_<n>.png", each file whole. False
    // only when the page list cannot be read; unwritten (when given) receives
    // the number of images that could not be written. pictureFolder ends with "/".
    bool exportPageImages(const QString &pictureFolder, int *unwritten = nullptr);
    void close();

private:
    void updateProjectEx(const char *column, const QString &value);
};
