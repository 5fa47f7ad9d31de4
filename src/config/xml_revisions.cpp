#include "config/xml_tree.h"

#include <atomic>
#include <cstring>

namespace {

constexpr char RevisionsTag[] = "zentrova-revisions";
constexpr char SerialName[] = "zentrova-document";

pugi::xml_node RootOf(pugi::xml_node node)
{
    pugi::xml_node root = node.root().first_child();
    while (root && root.type() != pugi::node_element) {
        root = root.next_sibling();
    }
    return root;
}

// The element just after the root, where StartRevisions put it; RemovedItems appends after it.
pugi::xml_node RevisionsOf(pugi::xml_node root)
{
    const pugi::xml_node next = root.next_sibling();
    return next.type() == pugi::node_element && std::strcmp(next.name(), RevisionsTag) == 0 ? next : pugi::xml_node();
}

// The root's element that holds node, the root for the root itself, or nothing outside the root.
pugi::xml_node SectionOf(pugi::xml_node node, pugi::xml_node root)
{
    if (node == root) {
        return root;
    }
    for (; node; node = node.parent()) {
        if (node.parent() == root) {
            return node;
        }
    }
    return {};
}

std::atomic<std::uint64_t> changeStamp { 0 };

void Increment(pugi::xml_node revisions, const char* name)
{
    pugi::xml_attribute count = revisions.attribute(name);
    if (!count) {
        count = revisions.append_attribute(name);
    }
    count.set_value(count.as_ullong() + 1);
}

} // namespace

namespace XmlTree {

void StartRevisions(pugi::xml_node root)
{
    // Counts are 32 bits wide under the document's serial number: more than a century of changes every second.
    static std::atomic<std::uint64_t> documents { 0 };
    pugi::xml_node revisions = root.parent().insert_child_after(pugi::node_element, root);
    revisions.set_name(RevisionsTag);
    revisions.append_attribute(SerialName).set_value(++documents);
    changeStamp.fetch_add(1, std::memory_order_relaxed);
}

void CountChange(pugi::xml_node node)
{
    const pugi::xml_node root = RootOf(node);
    const pugi::xml_node section = SectionOf(node, root);
    const pugi::xml_node revisions = RevisionsOf(root);
    if (!section || !revisions) {
        return;
    }
    Increment(revisions, root.name());
    if (section != root) {
        Increment(revisions, section.name());
    }
    changeStamp.fetch_add(1, std::memory_order_relaxed);
}

std::uint64_t ChangeStamp()
{
    return changeStamp.load(std::memory_order_relaxed);
}

std::uint64_t Revision(pugi::xml_node node)
{
    const pugi::xml_node root = RootOf(node);
    const pugi::xml_node section = SectionOf(node, root);
    const pugi::xml_node revisions = RevisionsOf(root);
    if (!section || !revisions) {
        return 0;
    }
    const std::uint64_t count = revisions.attribute(section.name()).as_ullong() & 0xffffffffu;
    return revisions.attribute(SerialName).as_ullong() << 32 | count;
}

} // namespace XmlTree
