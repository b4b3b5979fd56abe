#pragma once
// The set-up entry of the beautifier: the formatter's settings file, edited as text.
class QWidget;

void BeautiSetUp(QWidget* parent);
