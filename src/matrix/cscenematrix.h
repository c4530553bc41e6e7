#pragma once
// The matrix scene: one cell per device output.

#include <QGraphicsScene>
#include <QList>
#include <QStringList>

class CSceneMatrix : public QGraphicsScene
{
    Q_OBJECT
public:
    explicit CSceneMatrix(QObject *parent = nullptr);

    // Enables the cells whose output port the list holds and disables the
    // others; a list without matching entries disables every cell.
    void setOutputLimit(const QStringList &outputs);
    QStringList outputLimit() const { return m_outputLimit; }

    // One cell per output port, each bound to a fresh output record, laid out
    // in rows of kCellsPerRow.
    void createOutputItems(const QList<int> &ports);
    // Deletes every output cell and its record.
    void removeAllOutputItems();
    // The cell of output port nOut shows input nIn as its current input.
    void updateOutputInput(int nIn, int nOut);

    static constexpr int kCellsPerRow = 16;

private:
    QStringList m_outputLimit;
};
