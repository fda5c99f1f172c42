#pragma once
// One XML document in memory: the whole text plus an index of where each element starts
// and ends in it. Archive and transfer files are built with it element by element and
// read back with it. A small non-validating reader and writer: elements, attributes in
// double quotes, text with the five character entities; declarations, comments and
// CDATA sections between elements are skipped. The byte layout it writes is the layout of
// the existing archive files, so it is built here by hand, not by an XML library.
#include <string>
#include <vector>

class CXmlDoc
{
public:
    CXmlDoc();
    virtual ~CXmlDoc();

    // Parses the text; true when a root element was found. On false the document is empty.
    // Current element and current child are reset to none.
    bool SetDoc(const std::string& text = std::string());
    const std::string& GetDocText() const { return m_strDocText; }

    // Next element with the given name (any with an empty name) after the current element on
    // its level, or the first top-level one without a current element.
    bool FindElem(const std::string& name = std::string());
    // Next child of the current element after the current child.
    bool FindChildElem(const std::string& name = std::string());
    // The current child (or the first child) becomes the current element.
    bool IntoElem();
    // A new element after the current element on its level; it becomes the current element.
    bool AddElem(const std::string& name, const std::string& text = std::string());
    // A new child of the current element after the current child; it becomes the current child.
    bool AddChildElem(const std::string& name, const std::string& text = std::string());
    // Sets an attribute of the current element / child; an existing one gets the new value.
    bool SetAttrib(const std::string& name, const std::string& value);
    bool SetChildAttrib(const std::string& name, const std::string& value);
    // Value of the current child's attribute, decoded; empty when absent.
    std::string GetChildAttrib(const std::string& name) const;
    // Text content of the current child, decoded (CDATA unchanged); empty when it has child
    // elements or is empty.
    std::string GetChildData() const;

    // Entities, each a single pass: '<', '&', '>' (and in attributes '\'' and '"') out,
    // the five entities in; any other '&' stays as it is.
    static std::string Kodiere(const std::string& text, bool bAttribut);
    static std::string Dekodiere(const std::string& text);

    struct SElemPos {
        int nStartTagBegin = 0; // '<' of the start tag
        int nStartTagEnd = 0;   // '>' of the start tag
        int nEndTagBegin = 0;   // '<' of the end tag; the '/' of an empty element
        int nEndTagEnd = 0;     // '>' of the end tag; nStartTagEnd of an empty element
        int nAfter = 0;         // where the next markup after the element begins
        int iParent = 0;
        int iFirstChild = 0;
        int iNextSibling = 0;
        bool IstLeer() const { return nStartTagEnd == nEndTagBegin + 1; }
    };

protected:
    bool Parse();
    std::string GetName(int i) const;
    int LetztesKind(int iParent) const;
    int FuegeEin(int iParent, int iVor, const std::string& name, const std::string& text);
    bool SetzeAttribut(int i, const std::string& name, const std::string& value);
    // Start of the '/' run before the '>' of an empty element.
    int SchraegstrichAnfang(int i) const;
    bool FindeAttribut(int i, const std::string& name, int& nWertAnfang, int& nWertEnde) const;
    // Shifts every stored position at or behind nAb by nDelta in the subtree of iElem.
    void VerschiebeBaum(int iElem, int nAb, int nDelta);
    // ... in the ancestors from iParent up, and in the elements from iAb (a child of iParent)
    // on and behind every ancestor.
    void VerschiebeDahinter(int iParent, int iAb, int nAb, int nDelta);
    int NeuesElement();

    std::string m_strDocText;
    std::vector<SElemPos> m_aElements; // record 0 stands for the document
    int m_iCurrent = 0;
    int m_iCurrentChild = 0;
    int m_iNextFree = 1;
};
