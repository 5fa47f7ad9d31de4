#pragma once

#include "app/help_search.h"

#include <QWidget>

#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QTextBrowser;

// "Zentrova Help": the program's help pages, compiled in, with their list, a search box and Back/Forward.
class THelpForm : public QWidget
{
    Q_OBJECT

public:
    explicit THelpForm(QWidget* parent = nullptr);

    // Opens a topic (a page's file name) and shows the viewer maximized; an unknown topic is reported in it.
    void ShowTopic(const QString& topic);
    // Lists the topics holding every word of the question, opens the first, and shows the viewer maximized.
    void Search(const QString& question);

    // Every topic, in the order of the contents.
    static const QStringList& TopicNames();
    const std::vector<THelpTopic>& Topics() const { return m_topics; }
    QString CurrentTopic() const;
    QTextBrowser* Browser() const { return m_browser; }
    QListWidget* Results() const { return m_results; }
    QLabel* ResultText() const { return m_resultText; }
    QListWidget* Contents() const { return m_contents; }

private:
    void LoadTopics();
    void Present();
    void OpenTopic(const QString& topic);
    // Selects the row of the topic the viewer now shows (sent before source() tells it); none for a page outside
    // the contents.
    void MarkTopic(const QUrl& source);

    std::vector<THelpTopic> m_topics;
    QTextBrowser* m_browser = nullptr;
    QListWidget* m_contents = nullptr;
    QLineEdit* m_search = nullptr;
    QListWidget* m_results = nullptr;
    QLabel* m_resultText = nullptr;
};
