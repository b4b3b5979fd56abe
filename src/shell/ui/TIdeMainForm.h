#pragma once
#include <QMainWindow>

// The main window: tool bar, symbol pages, the four project slots, error panel and status bar.
class TIdeMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TIdeMainForm(QWidget* parent = nullptr);
};
