#pragma once
// Looks inside CXmlDoc for the tests: the element index must always describe the text.
#include "records/XmlDoc.h"

#include <gtest/gtest.h>
#include <string>

class CXmlDocEinblick : public CXmlDoc
{
public:
    using CXmlDoc::GetName;
    using CXmlDoc::m_aElements;

    // Every element record points at its tags in the text, children lie inside their parent.
    ::testing::AssertionResult IndexStimmt() const
    {
        const std::string& t = m_strDocText;
        const int n = int(t.size());
        if (m_iNextFree != int(m_aElements.size()))
            return ::testing::AssertionFailure() << "m_iNextFree";
        for (size_t i = 1; i < m_aElements.size(); ++i) {
            const SElemPos& e = m_aElements[i];
            auto fehler = [&](const char* was) {
                return ::testing::AssertionFailure() << "element " << i << ": " << was;
            };
            if (e.nStartTagBegin < 0 || e.nEndTagEnd >= n || e.nAfter > n)
                return fehler("out of the text");
            if (t[size_t(e.nStartTagBegin)] != '<' || t[size_t(e.nStartTagEnd)] != '>')
                return fehler("start tag");
            if (e.IstLeer()) {
                if (t[size_t(e.nEndTagBegin)] != '/' || e.nEndTagEnd != e.nStartTagEnd)
                    return fehler("empty element");
            } else if (t.compare(size_t(e.nEndTagBegin), 2, "</") != 0 || t[size_t(e.nEndTagEnd)] != '>' ||
                       e.nEndTagBegin <= e.nStartTagEnd) {
                return fehler("end tag");
            }
            if (e.nAfter <= e.nEndTagEnd)
                return fehler("after");
            if (GetName(int(i)).empty())
                return fehler("name");
            if (e.iParent) {
                const SElemPos& p = m_aElements[size_t(e.iParent)];
                if (e.nStartTagBegin <= p.nStartTagEnd || e.nAfter > p.nEndTagBegin)
                    return fehler("outside its parent");
            }
            if (e.iNextSibling && m_aElements[size_t(e.iNextSibling)].nStartTagBegin < e.nAfter)
                return fehler("sibling order");
        }
        return ::testing::AssertionSuccess();
    }

    // The tree as text: names and positions in document order (what a fresh parse finds).
    std::string Abbild() const
    {
        std::string r;
        Abbild(m_aElements[0].iFirstChild, 0, r);
        return r;
    }

private:
    void Abbild(int i, int tiefe, std::string& r) const
    {
        for (; i; i = m_aElements[size_t(i)].iNextSibling) {
            const SElemPos& e = m_aElements[size_t(i)];
            r += std::string(size_t(tiefe), ' ') + GetName(i) + " " + std::to_string(e.nStartTagBegin) + " " +
                 std::to_string(e.nStartTagEnd) + " " + std::to_string(e.nEndTagBegin) + " " +
                 std::to_string(e.nEndTagEnd) + " " + std::to_string(e.nAfter) + "\n";
            // iterative would be needed only for documents nested deeper than tests build
            Abbild(e.iFirstChild, tiefe + 1, r);
        }
    }
};
