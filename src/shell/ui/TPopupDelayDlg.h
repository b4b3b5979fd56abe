#pragma once
// "Show functions timer": the delay of the function popup, 0.5 to 3.0 seconds.
#include <QDialog>

class QButtonGroup;

class TPopupDelayDlg : public QDialog {
    Q_OBJECT
public:
    explicit TPopupDelayDlg(QWidget* parent = nullptr);
    void SetDelay(int milliseconds);
    int Delay() const;

private:
    QButtonGroup* m_group;
};
