#pragma once
// The group tab strip (ten buttons in two rows of five) and the group lists of the project
// administration, with dragging a project from one group to another.
#include <QListWidget>
#include <QWidget>

class QButtonGroup;
class QToolButton;

// A project list of one group; dragging an item carries its group and name.
class GroupListBox : public QListWidget {
    Q_OBJECT
public:
    GroupListBox(int group, QWidget* parent = nullptr);
    int group() const { return m_group; }

    static QString mimeType();
    // Source group of a drag (-1 when it is not a project of a group list) and its name.
    static int dragSource(const QMimeData* data, QString* name = nullptr);

signals:
    void projectDropped(int from, int to, const QString& name);

protected:
    void startDrag(Qt::DropActions actions) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    int m_group;
};

class GroupTabStrip : public QWidget {
    Q_OBJECT
public:
    explicit GroupTabStrip(QWidget* parent = nullptr);

    int currentIndex() const;
    void setCurrentIndex(int index);
    void setCaption(int index, const QString& caption);
    QString caption(int index) const;
    QToolButton* tab(int index) const;

signals:
    void currentChanged(int index);
    void projectDropped(int from, int to, const QString& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QButtonGroup* m_buttons;
};
