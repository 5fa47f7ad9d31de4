#pragma once

#include <QString>

#include <vector>

// One page of the program's help: its file name (the topic), its title and its text without markup.
struct THelpTopic
{
    QString name;
    QString title;
    QString text;
};

// The topics holding every word of the question (letters and digits, any case), most hits first, equal ones in
// their given order. A question without words finds nothing. Returns indexes into topics.
std::vector<int> FindHelpTopics(const std::vector<THelpTopic>& topics, const QString& question);
