/*
 * Ranks help topics by how often the question's words occur in their title and text, keeping only
 * topics that contain every word.
 */
#include "app/help_search.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

QStringList Words(const QString& question)
{
    // Any run of characters that are neither letters nor digits splits words, so "time-zone 2"
    // gives time, zone and 2.
    static const QRegularExpression Separators(QStringLiteral("[^\\p{L}\\p{N}]+"));
    return question.split(Separators, Qt::SkipEmptyParts);
}

} // namespace

std::vector<int> FindHelpTopics(const std::vector<THelpTopic>& topics, const QString& question)
{
    const QStringList words = Words(question);
    if (words.isEmpty()) {
        return {};
    }
    std::vector<std::pair<qsizetype, int>> found; // hits, index
    for (int i = 0; i < static_cast<int>(topics.size()); ++i) {
        const THelpTopic& topic = topics[static_cast<std::size_t>(i)];
        qsizetype hits = 0;
        bool all = true;
        for (const QString& word : words) {
            // Counts substrings regardless of case, so "time" also hits "timer"; the first word
            // with no hit rules the topic out.
            const qsizetype count
                = topic.title.count(word, Qt::CaseInsensitive) + topic.text.count(word, Qt::CaseInsensitive);
            if (count == 0) {
                all = false;
                break;
            }
            hits += count;
        }
        if (all) {
            found.emplace_back(hits, i);
        }
    }
    // Hits descending, ties kept in order: topics 0, 1 and 2 with 5, 3 and 5 hits give 0, 2, 1.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<int> indexes;
    indexes.reserve(found.size());
    for (const auto& entry : found) {
        indexes.push_back(entry.second);
    }
    return indexes;
}
