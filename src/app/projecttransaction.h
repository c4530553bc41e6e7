#pragma once
// One write to the project file as one transaction: the project is opened,
// body runs its statements on the wrapper's query inside a transaction, and
// the transaction is committed when body returns true. A body that returns
// false, or a commit that fails, rolls everything back, so the file keeps its
// previous content.

#include <QString>

#include <functional>

class CDataBaseProject;
class QSqlQuery;

// False when the file is not a readable project (an empty name included),
// when body fails or when the commit fails.
bool runProjectTransaction(const QString &projectFile, const std::function<bool(QSqlQuery &)> &body);

// Opens the project for reading and runs body on the wrapper (no transaction
// of its own); the wrapper is closed afterwards. False when the file is not
// a readable project or body returns false.
bool runProjectRead(const QString &projectFile, const std::function<bool(CDataBaseProject &)> &body);
