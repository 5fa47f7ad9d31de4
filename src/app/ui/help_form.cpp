/*
 * Builds the help viewer from pages compiled into the program's resources. Each page is read once,
 * at construction, into a title and plain text for search, and then listed in the contents. A text
 * browser shows the pages. Its history enables Back and Forward, and each change of its source
 * selects the matching contents row. Clicks and activations in both lists, and Return in the
 * search box, open topics through OpenTopic, which accepts only names from the fixed topic list.
 * ShowTopic and Search both end by maximizing, raising and activating the window.
 */
#include "app/ui/help_form.h"

#include "widgets/artwork.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSplitter>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

const QString HelpFolder = QStringLiteral(":/help/");

// A missing or unreadable page gives an empty string, so its topic gets an empty title and text
// instead of stopping construction.
QString ReadPage(const QString& name)
{
    QFile file(HelpFolder + name);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

// A function-local static built at the first call. Its order is the contents order and the index
// order of m_topics, which search results refer to.
const QStringList& THelpForm::TopicNames()
{
    static const QStringList Names = { QStringLiteral("What_is_Zentrova.htm"), QStringLiteral("Work_Timer_Screen.htm"),
        QStringLiteral("Alarms_Screen.htm"), QStringLiteral("World_Time_Screen.htm"),
        QStringLiteral("Sounds_Screen.htm"), QStringLiteral("Time_Sync_Screen.htm"), QStringLiteral("Config.htm") };
    return Names;
}

THelpForm::THelpForm(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("HelpForm"));
    setWindowTitle(QStringLiteral("Zentrova Help"));
    setWindowIcon(Artwork::ProgramIcon());
    // Topics load before the contents list below is filled from m_topics.
    LoadTopics();

    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("HelpBrowser"));
    // Relative sources such as QUrl("Config.htm") are found in the resource folder through this
    // search path.
    m_browser->setSearchPaths({ HelpFolder });
    m_browser->setOpenExternalLinks(true);

    auto* toolBar = new QToolBar(this);
    QAction* back = toolBar->addAction(QStringLiteral("Back"), m_browser, &QTextBrowser::backward);
    back->setObjectName(QStringLiteral("BackItem"));
    back->setShortcut(QKeySequence::Back);
    QAction* forward = toolBar->addAction(QStringLiteral("Forward"), m_browser, &QTextBrowser::forward);
    forward->setObjectName(QStringLiteral("ForwardItem"));
    forward->setShortcut(QKeySequence::Forward);
    // Both start disabled, because the availability signals come only once the history changes.
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);

    m_contents = new QListWidget(this);
    m_contents->setObjectName(QStringLiteral("TopicList"));
    for (const THelpTopic& topic : m_topics) {
        auto* item = new QListWidgetItem(topic.title, m_contents);
        // The file name is kept under UserRole and read back by the open handler, so a title that
        // is empty or repeated still opens the right page.
        item->setData(Qt::UserRole, topic.name);
    }
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("SearchEdit"));
    m_search->setPlaceholderText(QStringLiteral("Search"));
    m_search->setClearButtonEnabled(true);
    m_resultText = new QLabel(this);
    m_resultText->setObjectName(QStringLiteral("ResultText"));
    m_results = new QListWidget(this);
    m_results->setObjectName(QStringLiteral("ResultList"));
    // Until a search has run there are no results to show, not even an empty list.
    m_resultText->hide();
    m_results->hide();

    // Serves both lists, because results carry the file name under UserRole just as the contents
    // do.
    const auto open = [this](QListWidgetItem* item) { OpenTopic(item->data(Qt::UserRole).toString()); };
    // Both activation and a single click open the item, so either one click or Enter is enough.
    connect(m_contents, &QListWidget::itemActivated, this, open);
    connect(m_contents, &QListWidget::itemClicked, this, open);
    connect(m_results, &QListWidget::itemActivated, this, open);
    connect(m_results, &QListWidget::itemClicked, this, open);
    // Return runs the full Search, which also presents the window.
    connect(m_search, &QLineEdit::returnPressed, this, [this] { Search(m_search->text()); });
    // Keeps the contents selection in step with links followed inside pages and with Back and
    // Forward.
    connect(m_browser, &QTextBrowser::sourceChanged, this, &THelpForm::MarkTopic);

    auto* side = new QWidget(this);
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(6, 6, 0, 6);
    sideLayout->addWidget(new QLabel(QStringLiteral("Contents"), side));
    sideLayout->addWidget(m_contents, 2);
    sideLayout->addWidget(m_search);
    sideLayout->addWidget(m_resultText);
    sideLayout->addWidget(m_results, 1);

    auto* splitter = new QSplitter(this);
    splitter->addWidget(side);
    splitter->addWidget(m_browser);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({ 220, 600 });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar);
    layout->addWidget(splitter, 1);
    resize(820, 600);
}

// One QTextDocument is reused: setHtml replaces its content on each pass, and DocumentTitle comes
// from the page's title element.
void THelpForm::LoadTopics()
{
    QTextDocument document;
    for (const QString& name : TopicNames()) {
        document.setHtml(ReadPage(name));
        m_topics.push_back({ name, document.metaInformation(QTextDocument::DocumentTitle), document.toPlainText() });
    }
}

QString THelpForm::CurrentTopic() const
{
    // The file name only, such as "Config.htm". It is empty before any topic opens and while the
    // not-found message shows.
    return m_browser->source().fileName();
}

void THelpForm::OpenTopic(const QString& topic)
{
    // Names outside the fixed list never reach the browser.
    if (TopicNames().contains(topic)) {
        m_browser->setSource(QUrl(topic));
    } else {
        // Clearing the source first leaves CurrentTopic empty while the message shows.
        m_browser->setSource(QUrl());
        m_browser->setPlainText(QStringLiteral("The help topic \"%1\" could not be found.").arg(topic));
    }
}

void THelpForm::MarkTopic(const QUrl& source)
{
    const QString topic = source.fileName();
    // A linear scan over the contents rows, one row for each of the seven topic names.
    for (int row = 0; row < m_contents->count(); ++row) {
        if (m_contents->item(row)->data(Qt::UserRole).toString() == topic) {
            m_contents->setCurrentRow(row);
            return;
        }
    }
    // Row -1 clears the selection, for example for a page reached by a link that is not among the
    // topics.
    m_contents->setCurrentRow(-1);
}

void THelpForm::Present()
{
    // raise and activateWindow bring a viewer that is already open to the front.
    showMaximized();
    raise();
    activateWindow();
}

void THelpForm::ShowTopic(const QString& topic)
{
    OpenTopic(topic);
    Present();
}

void THelpForm::Search(const QString& question)
{
    // Puts the question in the box, so that a question typed on the menu line shows what was
    // asked.
    m_search->setText(question);
    m_results->clear();
    // Indices into m_topics, in the order FindHelpTopics returns them. The first one is opened
    // below.
    const std::vector<int> found = FindHelpTopics(m_topics, question);
    for (const int index : found) {
        const THelpTopic& topic = m_topics[static_cast<std::size_t>(index)];
        auto* item = new QListWidgetItem(topic.title, m_results);
        item->setData(Qt::UserRole, topic.name);
    }
    // For example, three matches give "3 topics found.".
    m_resultText->setText(
        found.empty() ? QStringLiteral("No topics found.") : QStringLiteral("%1 topics found.").arg(found.size()));
    m_resultText->show();
    m_results->show();
    // With no match the browser keeps the page it showed.
    if (!found.empty()) {
        m_results->setCurrentRow(0);
        OpenTopic(m_topics[static_cast<std::size_t>(found.front())].name);
    }
    // Presented even when nothing is found, so the "No topics found." line is seen.
    Present();
}
