// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDockWidget>

class QLabel;
class QListWidget;

// The panel beside the grid that lists the steps of the last solve, one a
// line, under a message (a hint, or where a puzzle goes wrong). Selecting a
// line reports its index; the window marks the step's cells.
class StepListPanel : public QDockWidget {
    Q_OBJECT

public:
    explicit StepListPanel(QWidget* parent);

    // Shows lines as the list; lines that it already shows as its start are
    // kept, so a list that grows at each pause is only added to.
    void ShowLines(const QStringList& lines);
    void ShowMessage(const QString& text);
    QString Message() const;
    QListWidget* List() const { return Lines; }

signals:
    void StepSelected(int index);

private:
    QLabel* MessageLabel;
    QListWidget* Lines;
};
