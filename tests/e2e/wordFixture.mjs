// Small Word files made from their XML parts, for tests that need a document the corpus lacks.
import { constants, crc32, deflateRawSync } from 'node:zlib';

const W = 'http://schemas.openxmlformats.org/wordprocessingml/2006/main';
const RELATIONSHIPS = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships';

const contentTypes = `<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>
<Default Extension="xml" ContentType="application/xml"/>
<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>
<Override PartName="/word/footnotes.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.footnotes+xml"/>
</Types>`;
const packageRels = `<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="${RELATIONSHIPS}/officeDocument" Target="word/document.xml"/>
</Relationships>`;
const documentRels = `<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="${RELATIONSHIPS}/footnotes" Target="footnotes.xml"/>
</Relationships>`;

const documentXml = (body) =>
  `<?xml version="1.0" encoding="UTF-8" standalone="yes"?><w:document xmlns:w="${W}"><w:body>${body}</w:body></w:document>`;
const stylesXml = (styles) =>
  `<?xml version="1.0" encoding="UTF-8" standalone="yes"?><w:styles xmlns:w="${W}">${styles}</w:styles>`;
const footnotesXml = (notes) =>
  `<?xml version="1.0" encoding="UTF-8" standalone="yes"?><w:footnotes xmlns:w="${W}">${notes}</w:footnotes>`;

/** A paragraph of one run holding the text. */
export const paragraph = (text) => `<w:p><w:r><w:t xml:space="preserve">${text}</w:t></w:r></w:p>`;

/** A footnote of one paragraph, for `wordFile`'s notes. */
export const footnote = (id, text) => `<w:footnote w:id="${id}">${paragraph(text)}</w:footnote>`;

/** A character style for `wordFile`'s styles, with its run properties' XML and the style it is based on. */
export const characterStyle = (id, name, properties, basedOn) =>
  `<w:style w:type="character" w:styleId="${id}"><w:name w:val="${name}"/>` +
  `${basedOn ? `<w:basedOn w:val="${basedOn}"/>` : ''}<w:rPr>${properties}</w:rPr></w:style>`;

/** A paragraph of one run in the character style of that id. */
export const styledParagraph = (styleId, text) =>
  `<w:p><w:r><w:rPr><w:rStyle w:val="${styleId}"/></w:rPr><w:t xml:space="preserve">${text}</w:t></w:r></w:p>`;

/** A zip archive of the entries { name, data (deflated), crc, size }. */
function zip(entries) {
  const locals = [];
  const directory = [];
  let offset = 0;
  for (const { name, data, crc, size } of entries) {
    const fileName = Buffer.from(name);
    const local = Buffer.alloc(30);
    local.writeUInt32LE(0x04034b50, 0);
    local.writeUInt16LE(20, 4);
    local.writeUInt16LE(8, 8);
    local.writeUInt32LE(crc, 14);
    local.writeUInt32LE(data.length, 18);
    local.writeUInt32LE(size, 22);
    local.writeUInt16LE(fileName.length, 26);
    const central = Buffer.alloc(46);
    central.writeUInt32LE(0x02014b50, 0);
    central.writeUInt16LE(20, 4);
    local.copy(central, 6, 4, 30);
    central.writeUInt32LE(offset, 42);
    locals.push(local, fileName, data);
    directory.push(central, fileName);
    offset += 30 + fileName.length + data.length;
  }
  const size = directory.reduce((sum, part) => sum + part.length, 0);
  const end = Buffer.alloc(22);
  end.writeUInt32LE(0x06054b50, 0);
  end.writeUInt16LE(entries.length, 8);
  end.writeUInt16LE(entries.length, 10);
  end.writeUInt32LE(size, 12);
  end.writeUInt32LE(offset, 16);
  return Buffer.concat([...locals, ...directory, end]);
}

const entry = (name, text) => {
  const bytes = Buffer.from(text);
  return { name, data: deflateRawSync(bytes), crc: crc32(bytes), size: bytes.length };
};

function parts(documentEntry, notes = '', styles = '') {
  return zip([
    entry('[Content_Types].xml', contentTypes),
    entry('_rels/.rels', packageRels),
    entry('word/_rels/document.xml.rels', documentRels),
    documentEntry,
    entry('word/footnotes.xml', footnotesXml(notes)),
    // Found where the converter looks when no relationship names it.
    entry('word/styles.xml', stylesXml(styles)),
  ]);
}

/** A .docx of the body's XML, the footnotes' XML and the styles' XML. */
export function wordFile(body, notes = '', styles = '') {
  return parts(entry('word/document.xml', documentXml(body)), notes, styles);
}

/**
 * A .docx of about a mebibyte whose document part unpacks to `gibibytes` GiB of spaces. A mebibyte
 * of spaces is deflated once and its blocks repeated: each ends with a full flush, so that none
 * refers to the ones before it and the copies read on as one stream.
 */
export function inflatingWordFile(gibibytes = 1) {
  const flushed = (bytes) => deflateRawSync(bytes, { level: 9, finishFlush: constants.Z_FULL_FLUSH });
  const head = flushed(Buffer.from(documentXml('').replace('</w:body></w:document>', '')));
  const spaces = flushed(Buffer.alloc(1 << 20, 0x20));
  const tail = deflateRawSync(Buffer.from('</w:body></w:document>'));
  const data = Buffer.concat([head, ...Array.from({ length: Math.round(gibibytes * 1024) }, () => spaces), tail]);
  return parts({ name: 'word/document.xml', data, crc: 0, size: 0xfffffffe });
}
