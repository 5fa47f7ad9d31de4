#pragma once

#include <QByteArray>

#include <pugixml.hpp>

// The element and everything in it as markup: no indentation, empty elements as "<Name/>", text escaped as the
// program has always written it. Walks the tree without recursion, so any depth is fine.
void AppendElementMarkup(pugi::xml_node element, QByteArray& out);
