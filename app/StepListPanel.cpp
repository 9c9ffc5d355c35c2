// SPDX-License-Identifier: GPL-3.0-or-later
#include "StepListPanel.h"

#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <QVBoxLayout>

StepListPanel::StepListPanel(QWidget* parent) : QDockWidget(tr("Steps"), parent) {
    setObjectName(QStringLiteral("StepList"));
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                QDockWidget::DockWidgetFloatable);
    auto* content = new QWidget(this);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(4, 4, 4, 4);
    MessageLabel = new QLabel(content);
    MessageLabel->setObjectName(QStringLiteral("StepMessage"));
    MessageLabel->setWordWrap(true);
    MessageLabel->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    MessageLabel->setFocusPolicy(Qt::StrongFocus); // screen readers reach it by Tab
    MessageLabel->setAccessibleName(tr("Explanation"));
    MessageLabel->hide();
    Lines = new QListWidget(content);
    Lines->setObjectName(QStringLiteral("StepLines"));
    Lines->setAccessibleName(tr("Steps of the solve"));
    Lines->setAccessibleDescription(
        tr("Each line names a digit placed and why; select one to mark its cells"));
    Lines->setMinimumWidth(300);
    layout->addWidget(MessageLabel);
    layout->addWidget(Lines);
    setWidget(content);
    connect(Lines, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            emit StepSelected(row);
    });
}

void StepListPanel::ShowLines(const QStringList& lines) {
    // Lines taken away move the selection; that is no choice of the user's.
    const QSignalBlocker quiet(Lines);
    int kept = 0;
    while (kept < Lines->count() && kept < lines.size() && Lines->item(kept)->text() == lines[kept])
        ++kept;
    while (Lines->count() > kept)
        delete Lines->takeItem(Lines->count() - 1);
    for (int i = kept; i < lines.size(); ++i)
        Lines->addItem(lines[i]);
    if (Lines->count() > 0)
        Lines->scrollToBottom();
}

void StepListPanel::ShowMessage(const QString& text) {
    MessageLabel->setText(text);
    MessageLabel->setVisible(!text.isEmpty());
}

QString StepListPanel::Message() const {
    return MessageLabel->text();
}
