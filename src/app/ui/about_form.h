#pragma once

#include <QDialog>

#include <functional>

class QLabel;

// "About": the program's picture, name and version, and the maker's logo, which opens the maker's site.
class TAboutForm : public QDialog
{
    Q_OBJECT

public:
    // version: the program's version ("0.1.0"); openSite: opens the maker's web site.
    TAboutForm(const QString& version, std::function<void()> openSite, QWidget* parent = nullptr);

    QLabel* VersionLabelWidget() const { return m_version; }

private:
    QLabel* m_version = nullptr;
};
