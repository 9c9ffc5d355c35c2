// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QMenu;

// File > Open Recent: the last eight puzzle files opened, newest first, kept
// in the program's settings file, and a way to clear the list.
class RecentFiles : public QObject {
    Q_OBJECT

public:
    static constexpr int Capacity = 8;

    // Fills menu, which it owns from then on; the list is read from the
    // settings file at settingsPath.
    RecentFiles(QMenu& menu, const QString& settingsPath, QObject* parent = nullptr);

    QStringList Files() const { return List; }
    // Puts path first, as an absolute path, and keeps the list.
    void Add(const QString& path);
    void Remove(const QString& path);
    void Clear();
    // The list as the settings file holds it now.
    void Load();

signals:
    // A file of the list was chosen.
    void OpenRequested(const QString& path);

private:
    void Store();
    void Rebuild();

    QMenu& Menu;
    QString SettingsPath;
    QStringList List;
};
