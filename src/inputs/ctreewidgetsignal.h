#pragma once
// The input tree: one item per usable input port, dragged onto the matrix
// and the walls. Items keep their port under Qt::UserRole.

#include <QStringList>
#include <QTreeWidget>
#include <QVector>

class CTreeWidgetSignal : public QTreeWidget
{
    Q_OBJECT
public:
    // Drag data of one input: int32 port, then the name.
    static const QString kMimeOneInput;
    // Drag data of two inputs: int32 port 1, name 1, int32 port 2, name 2.
    static const QString kMimeTwoInputs;

    explicit CTreeWidgetSignal(QWidget *parent = nullptr);

    // One item per port, named after the input registry (or "Input<n>").
    void createInputItems(const QList<int> &ports);
    void removeAllInputItems();
    // Emits sigTotalItem with the ports of all inputs.
    void sendTotalItems();
    // Shows only the inputs whose port the list holds; an empty list changes
    // nothing, a list of one empty entry hides every input.
    void setInputLimit(const QStringList &inputs);
    QStringList inputLimit() const { return m_inputLimit; }

    // The icon resource of an input of that card type, with or without a
    // signal (an input has one unless its resolution is "noinput").
    static QString getSignalTypeIcon(int cardType, bool hasSignal);

    int getCurrentPort() const;
    int getFirstInputPort() const;
    QString getInputNameByPort(int port) const;

signals:
    void sigTotalItem(QVector<int> &ports);

private:
    static int portOf(const QTreeWidgetItem *item);

    QStringList m_inputLimit;
};
