// Word's empty paragraphs arrive as no-break-space entities; outside code they count as blank.
const noBreakSpaceEntity = /&nbsp;|&#160;|&#x0*a0;/gi;

export function isBlankOfEntities(text: string): boolean {
  return text.replace(noBreakSpaceEntity, '').trim() === '';
}
