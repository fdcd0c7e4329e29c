export default function App() {
  return (
    <main className="opening-page">
      <p>Opening your book…</p>
    </main>
  );
}
