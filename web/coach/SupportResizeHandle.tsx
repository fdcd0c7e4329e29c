import { useEffect, useState, type KeyboardEvent, type PointerEvent } from 'react';
import { keyValue, resized, supportBounds, type SupportSize, type WindowSize } from './supportBounds';

export interface SupportResizeHandleProps {
  size: SupportSize;
  onResize: (size: SupportSize) => void;
}

function innerSize(): WindowSize {
  return { width: window.innerWidth, height: window.innerHeight };
}

function useWindowSize(): WindowSize {
  const [size, setSize] = useState(innerSize);
  useEffect(() => {
    const update = () => setSize(innerSize());
    window.addEventListener('resize', update);
    return () => window.removeEventListener('resize', update);
  }, []);
  return size;
}

/** The separator on the coach panel's inner edge with which the writer resizes it. */
export function SupportResizeHandle({ size, onResize }: SupportResizeHandleProps) {
  const windowSize = useWindowSize();
  const [dragging, setDragging] = useState<number | null>(null);
  const bounds = supportBounds(size, windowSize);
  const report = (value: number) => onResize(resized(size, bounds, value));

  const startDrag = (event: PointerEvent<HTMLDivElement>) => {
    if (event.button !== 0) return;
    event.preventDefault();
    event.currentTarget.setPointerCapture(event.pointerId);
    setDragging(event.pointerId);
  };
  const drag = (event: PointerEvent<HTMLDivElement>) => {
    if (event.pointerId !== dragging) return;
    report(bounds.narrow ? window.innerHeight - event.clientY : window.innerWidth - event.clientX);
  };
  const endDrag = () => setDragging(null);
  const pressKey = (event: KeyboardEvent<HTMLDivElement>) => {
    const value = keyValue(bounds, event.key, event.shiftKey);
    if (value === null) return;
    event.preventDefault();
    report(value);
  };

  return (
    <div
      className="support-resize-handle"
      role="separator"
      tabIndex={0}
      aria-label="Resize writing support"
      aria-orientation={bounds.narrow ? 'horizontal' : 'vertical'}
      aria-valuemin={bounds.min}
      aria-valuemax={bounds.max}
      aria-valuenow={bounds.value}
      aria-valuetext={`${bounds.value} pixels`}
      title="Drag to resize. Arrow keys adjust; double-click to reset."
      data-dragging={dragging !== null ? '' : undefined}
      onPointerDown={startDrag}
      onPointerMove={drag}
      onPointerUp={endDrag}
      onLostPointerCapture={endDrag}
      onDoubleClick={() => report(bounds.reset)}
      onKeyDown={pressKey}
    />
  );
}
