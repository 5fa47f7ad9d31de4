#pragma once

#include "config/xml_node.h"

#include <cstdint>
#include <optional>
#include <utility>

// A value read from one section of the document (a setting, a few flags), read again only after something under
// that section changed or the section is another element (the document was replaced). The per-second tick asks
// for its settings through it: while no document changes, a tick does not touch the tree at all.
template <class T> class TSectionCache
{
public:
    // sectionOf() gives the section, looked up only when some document changed; read(section) gives the value.
    // When read throws, nothing is kept and the next call reads again.
    template <class SectionOf, class Read> const T& Get(SectionOf&& sectionOf, Read&& read)
    {
        if (m_value && m_stamp == TXMLNode::ChangeStamp()) {
            return *m_value;
        }
        const auto section = std::forward<SectionOf>(sectionOf)();
        if (!m_value || !(section == m_from) || section.SectionRevision() != m_revision) {
            m_value.reset();
            m_value.emplace(std::forward<Read>(read)(section));
            m_from = section;
            m_revision = section.SectionRevision(); // reading may have added a missing child, which is a change
        }
        m_stamp = TXMLNode::ChangeStamp();
        return *m_value;
    }

private:
    std::optional<T> m_value;
    TXMLNode m_from;
    std::uint64_t m_revision = 0;
    std::uint64_t m_stamp = 0;
};
