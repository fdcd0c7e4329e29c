import { importFailures } from './importFailures';
import { inflateRaw, OverBudget } from './inflateRaw';
import { repairWordXml } from './repairWordXml';
import { crc32, readZipEntries, writeZip, type ZipEntry } from './zipArchive';

/** The most that a Word file's XML parts may unpack to, together: many times any novel's. */
export const MAX_UNPACKED_WORD_BYTES = 64 * 1024 * 1024;

// The converter reads only the XML parts and their relationships; pictures and fonts are
// never unpacked.
const readsAsXml = (name: string) => /\.(?:xml|rels)$/i.test(name);

const STORED = 0;
const DEFLATED = 8;

async function unpacked(entry: ZipEntry, budget: number, signal?: AbortSignal): Promise<Uint8Array> {
  if (entry.method === STORED) {
    if (entry.data.length > budget) throw new OverBudget();
    return entry.data;
  }
  if (entry.method !== DEFLATED) throw new Error('unsupported compression');
  return inflateRaw(entry.data, budget, signal);
}

const isStylesPart = (name: string) => name.toLowerCase() === 'word/styles.xml';

/** The Word file as the converter reads it, and the text of its styles part if it has one. */
export interface UnpackedWord {
  archive: Uint8Array;
  stylesXml: string | null;
}

/**
 * The Word file as an archive the converter can read: its XML parts unpacked within the limit,
 * their dropped runs of text unwrapped, and stored; every other part left as it was.
 */
export async function unpackWord(bytes: Uint8Array, signal?: AbortSignal): Promise<UnpackedWord> {
  let entries: ZipEntry[];
  try {
    entries = readZipEntries(bytes);
  } catch {
    throw new Error(importFailures.unreadableWord);
  }
  let budget = MAX_UNPACKED_WORD_BYTES;
  const repaired: ZipEntry[] = [];
  let stylesXml: string | null = null;
  for (const entry of entries) {
    if (!readsAsXml(entry.name)) {
      repaired.push(entry);
      continue;
    }
    let data: Uint8Array;
    try {
      data = await unpacked(entry, budget, signal);
    } catch (failure) {
      if (signal?.aborted) throw failure;
      throw new Error(failure instanceof OverBudget ? importFailures.wordTooLarge : importFailures.unreadableWord);
    }
    budget -= data.length;
    const text = repairWordXml(new TextDecoder().decode(data));
    if (isStylesPart(entry.name)) stylesXml = text;
    const xml = new TextEncoder().encode(text);
    repaired.push({ name: entry.name, method: STORED, crc: crc32(xml), uncompressedSize: xml.length, data: xml });
  }
  return { archive: writeZip(repaired), stylesXml };
}
