#pragma once
// The read-only memo of the Declarations and function list windows: "Courier New" at a pixel
// size, a vertical scroll bar, no word wrap, filling its window.
#include <QPlainTextEdit>

QPlainTextEdit* makeReadOnlyMemo(QWidget* window, int pixelSize);
