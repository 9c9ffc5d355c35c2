// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMessageBox>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <deque>
#include <functional>

// Answers the modal windows that the code under test runs with exec(), as a
// user would, the moment each one shows. Actions queued with Next come first,
// one per modal window of their type and in order. Every other message box is
// recorded in Log as "box: <text>" (and in Boxes with its icon) and answered
// with BoxAnswer; every other dialog is recorded as "dialog: <class>" and
// cancelled.
class ModalAnswerer : public QObject {
public:
    ModalAnswerer();

    template <typename T> void Next(std::function<void(T*)> action) {
        Queued.push_back([action](QWidget* modal) {
            auto* window = qobject_cast<T*>(modal);
            if (window)
                action(window);
            return window != nullptr;
        });
    }

    // The texts of the boxes shown with the given icon.
    QStringList TextsOf(QMessageBox::Icon icon) const;

    struct Box {
        QMessageBox::Icon Icon;
        QString Text;
    };
    QStringList Log;
    QList<Box> Boxes;
    QMessageBox::StandardButton BoxAnswer = QMessageBox::Ok;

private:
    void Answer(QWidget* modal);

    std::deque<std::function<bool(QWidget*)>> Queued;
    QTimer Poll;
};
