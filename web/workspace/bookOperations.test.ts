import { describe, expect, it } from 'vitest';
import type { Book } from './book';
import {
  appendChapter,
  bookFailures,
  contentsOfNewBook,
  createBook,
  deleteChapter,
  deleteCurrentBook,
  numberChapters,
  restoreChapter,
  switchBook,
  toManuscript,
  type BookOutcome,
} from './bookOperations';
import { newBlankBook } from './newBlankBook';
import { book, chapter, manuscript } from './testBooks';

function ok(outcome: BookOutcome): Book {
  if (!outcome.ok) throw new Error(outcome.error);
  return outcome.book;
}

const library = () => book('a', { otherBooks: [manuscript('b'), manuscript('c')] });

describe('createBook', () => {
  const chapters = [chapter('n1'), chapter('n2')];
  const notes = { characters: [], plot: 'Idea' };

  it('makes the new book current and keeps the old one last, without revision or other books', () => {
    const created = ok(createBook(library(), 'new', '  Sea  ', chapters, notes));
    expect(created).toMatchObject({ id: 'new', title: 'Sea', activeId: 'n1', revision: 4, deletedChapters: [], notes });
    expect(created.otherBooks.map((b) => b.id)).toEqual(['b', 'c', 'a']);
    expect(Object.keys(created.otherBooks[2])).toEqual(['notes', 'id', 'title', 'chapters', 'activeId', 'deletedChapters']);
  });

  it.each([
    ['', 'Untitled book'],
    ['   ', 'Untitled book'],
  ])('titles %j as %j', (title, shown) => {
    expect(ok(createBook(library(), 'new', title, chapters, notes)).title).toBe(shown);
  });

  it.each([
    ['no chapters', 'new', [], bookFailures.noChapters],
    ['the current id', 'a', chapters, bookFailures.idInUse],
    ['another book’s id', 'c', chapters, bookFailures.idInUse],
  ])('fails with %s', (_, id, list, error) => {
    expect(createBook(library(), id, 'T', list, notes)).toEqual({ ok: false, error });
  });
});

describe('switchBook', () => {
  it('opens the other book with the library’s revision and moves the one left behind last', () => {
    const start = library();
    const atB = ok(switchBook(start, 'b'));
    expect(atB).toMatchObject({ id: 'b', revision: 4 });
    expect(atB.otherBooks.map((b) => b.id)).toEqual(['c', 'a']);
    const backAtA = ok(switchBook(atB, 'a'));
    expect(backAtA).toMatchObject({ id: 'a', revision: 4 });
    expect(backAtA.otherBooks.map((b) => b.id)).toEqual(['c', 'b']);
    expect(backAtA.otherBooks[1]).toEqual(toManuscript(atB));
  });

  it('answers the current book for its own id and fails for an unknown one', () => {
    const start = library();
    expect(ok(switchBook(start, 'a'))).toBe(start);
    expect(switchBook(start, 'zz')).toEqual({ ok: false, error: bookFailures.bookNotFound });
  });
});

describe('deleteCurrentBook', () => {
  it('opens the first other book and drops the deleted one from the library', () => {
    const next = ok(deleteCurrentBook(library(), () => newBlankBook()));
    expect(next).toMatchObject({ id: 'b', revision: 4 });
    expect(next.otherBooks.map((b) => b.id)).toEqual(['c']);
  });

  it('replaces the only book with a new blank one carrying the library’s revision', () => {
    const next = ok(deleteCurrentBook(book('a'), () => ({ ...newBlankBook(), otherBooks: [manuscript('junk')] })));
    expect(next).toMatchObject({ title: 'Untitled book', revision: 4, otherBooks: [], deletedChapters: [] });
    expect(next.id).not.toBe('a');
    expect(next.chapters).toEqual([{ id: next.activeId, title: 'Chapter 1', content: '' }]);
  });
});

describe('deleteChapter', () => {
  const three = () => book('a', { chapters: [chapter('1', 'one'), chapter('2'), chapter('3')], activeId: '3' });

  it.each([
    ['the active last chapter', '3', '3', '2'],
    ['an inactive chapter', '1', '3', '3'],
    ['the active middle chapter', '2', '2', '3'],
  ])('deleting %s', (_, id, active, expectedActive) => {
    const result = ok(deleteChapter({ ...three(), activeId: active }, id, 1700, 'fresh'));
    expect(result.activeId).toBe(expectedActive);
    expect(result.chapters.map((c) => c.id)).toEqual(['1', '2', '3'].filter((c) => c !== id));
    expect(result.deletedChapters).toEqual([{ ...three().chapters[Number(id) - 1], deletedAt: 1700, position: Number(id) - 1 }]);
  });

  it('leaves a blank chapter when the only one goes', () => {
    const result = ok(deleteChapter(book('a', { chapters: [chapter('x', 'words')], activeId: 'x' }), 'x', 5, 'fresh'));
    expect(result.chapters).toEqual([{ id: 'fresh', title: 'Chapter 1', content: '' }]);
    expect(result.activeId).toBe('fresh');
    expect(result.deletedChapters[0]).toMatchObject({ id: 'x', content: 'words', position: 0 });
  });

  it('keeps the other titles and the chapter’s scribbles', () => {
    const start = { ...three(), notes: { characters: [], plot: '', chapterScribbles: { '1': 'jot' } } };
    const result = ok(deleteChapter(start, '1', 5, 'fresh'));
    expect(result.chapters.map((c) => c.title)).toEqual(['Chapter 2', 'Chapter 3']);
    expect(result.notes.chapterScribbles).toEqual({ '1': 'jot' });
    expect(deleteChapter(start, 'nope', 5, 'fresh')).toEqual({ ok: false, error: bookFailures.chapterNotFound });
  });
});

describe('restoreChapter', () => {
  const deleted = (id: string, position: number) => ({ ...chapter(id, id), deletedAt: 1, position });

  it.each([
    ['at its old place', 1, ['1', 'r', '2']],
    ['at the end when its place lies beyond', 9, ['1', '2', 'r']],
  ])('puts the chapter back %s and opens it', (_, position, order) => {
    const start = book('a', { chapters: [chapter('1'), chapter('2')], deletedChapters: [deleted('s', 0), deleted('r', position), deleted('r', 5)] });
    const result = ok(restoreChapter(start, 'r'));
    expect(result.chapters.map((c) => c.id)).toEqual(order);
    expect(result.chapters.find((c) => c.id === 'r')).toEqual(chapter('r', 'r'));
    expect(result.activeId).toBe('r');
    expect(result.deletedChapters.map((c) => c.id)).toEqual(['s']);
  });

  it('puts chapters deleted one after the other back in their order, restored in the same order', () => {
    const titles = ['Arrival', 'Storm', 'Wreck', 'Rescue'];
    let story = book('a', { chapters: titles.map((title) => chapter(title, '', title)), activeId: 'Arrival' });
    for (const id of ['Storm', 'Wreck']) story = ok(deleteChapter(story, id, 1, 'fresh'));
    for (const id of ['Storm', 'Wreck']) story = ok(restoreChapter(story, id));
    expect(story.chapters.map((c) => c.id)).toEqual(titles);
    expect(numberChapters(story.chapters)[1].label).toBe('Chapter 2');
  });

  it('puts any two of five deleted chapters back in their order, in either order of restoring', () => {
    const ids = ['1', '2', '3', '4', '5'];
    const start = book('a', { chapters: ids.map((id) => chapter(id)), activeId: '1' });
    for (const first of ids) {
      for (const second of ids.filter((id) => id !== first)) {
        const gone = ok(deleteChapter(ok(deleteChapter(start, first, 1, 'f')), second, 2, 'f'));
        for (const order of [[first, second], [second, first]]) {
          const back = order.reduce((library, id) => ok(restoreChapter(library, id)), gone);
          expect(back.chapters.map((c) => c.id), `delete ${first}, ${second}; restore ${order}`).toEqual(ids);
        }
      }
    }
  });

  it('keeps every chapter between its old neighbours through random deleting, adding and restoring', () => {
    let seed = 18;
    const random = (below: number) => {
      seed = (seed * 1103515245 + 12345) % 2147483648;
      return seed % below;
    };
    for (let run = 0; run < 200; run += 1) {
      let library = book('a', { chapters: ['c0', 'c1', 'c2', 'c3', 'c4'].map((id) => chapter(id)), activeId: 'c0' });
      const everOrder = library.chapters.map((c) => c.id);
      let made = 0;
      for (let step = 0; step < 12; step += 1) {
        const choice = random(3);
        if (choice === 0) {
          const fresh = `n${made++}`;
          const target = library.chapters[random(library.chapters.length)].id;
          const before = new Set(library.chapters.map((c) => c.id));
          library = ok(deleteChapter(library, target, step, fresh));
          if (!before.has(library.chapters[0].id)) everOrder.push(fresh);
        } else if (choice === 1 && library.deletedChapters.length > 0) {
          library = ok(restoreChapter(library, library.deletedChapters[random(library.deletedChapters.length)].id));
        } else if (choice === 2) {
          const fresh = `n${made++}`;
          library = appendChapter(library, fresh);
          everOrder.push(fresh);
        }
        const present = new Set(library.chapters.map((c) => c.id));
        expect(library.chapters.map((c) => c.id)).toEqual(everOrder.filter((id) => present.has(id)));
      }
    }
  });

  it.each([
    ['no deleted entry', book('a', { chapters: [chapter('1')] })],
    ['a chapter with that id present', book('a', { chapters: [chapter('r')], deletedChapters: [deleted('r', 0)] })],
  ])('fails with %s', (_, start) => {
    expect(restoreChapter(start, 'r')).toEqual({ ok: false, error: bookFailures.chapterNotRestored });
  });
});

describe('contentsOfNewBook', () => {
  const ids = () => {
    let n = 0;
    return () => `id-${++n}`;
  };

  it('builds characters and chapters with fresh ids', () => {
    const { chapters, notes } = contentsOfNewBook(
      {
        title: 'T',
        storyIdea: 'Idea',
        characters: [{ name: 'Ann', notes: 'tall' }],
        manuscript: { fileName: 'f.md', bytes: new Uint8Array(), chapters: [{ title: 'Prologue', content: 'x' }] },
      },
      ids(),
    );
    expect(notes).toEqual({ characters: [{ id: 'id-1', name: 'Ann', role: '', relationships: '', notes: 'tall' }], plot: 'Idea' });
    expect(chapters).toEqual([{ id: 'id-2', title: 'Prologue', content: 'x' }]);
  });

  it('starts a blank book with one empty chapter', () => {
    expect(contentsOfNewBook({ title: '', storyIdea: '', characters: [] }, ids()).chapters).toEqual([
      { id: 'id-1', title: 'Chapter 1', content: '' },
    ]);
  });
});

describe('appendChapter', () => {
  it('numbers the new chapter after every chapter before it, sections included', () => {
    const start = book('a', { chapters: [chapter('p', '', 'Prologue'), chapter('1')] });
    const result = appendChapter(start, 'n');
    expect(result.chapters[2]).toEqual({ id: 'n', title: 'Chapter 3', content: '' });
    expect(result.activeId).toBe('n');
  });
});
