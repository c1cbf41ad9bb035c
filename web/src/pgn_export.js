// The PGN leaving the page: copied to the clipboard or downloaded as a file.

// Offers `text` as the download tavik-game.pgn.
export function downloadPgn(text) {
  const blob = new Blob([text + '\n'], { type: 'application/x-chess-pgn' })
  const link = document.createElement('a')
  link.href = URL.createObjectURL(blob)
  link.download = 'tavik-game.pgn'
  document.body.appendChild(link)
  link.click()
  link.remove()
  setTimeout(() => URL.revokeObjectURL(link.href), 1000)
}

// Copies `text` to the clipboard; where the clipboard is refused, the text area `area`, which
// holds the same text, is copied instead.
export async function copyPgn(text, area) {
  try {
    await navigator.clipboard.writeText(text)
  } catch {
    area.select()
    document.execCommand('copy')
  }
}

// Shows `text` on a button for a moment.
export function flash(button, text) {
  const old = button.dataset.text || button.textContent
  button.dataset.text = old
  button.textContent = text
  setTimeout(() => (button.textContent = old), 1200)
}

// Today's date as PGN writes it: 2027.01.05.
export function pgnDate(date = new Date()) {
  const two = (number) => String(number).padStart(2, '0')
  return `${date.getFullYear()}.${two(date.getMonth() + 1)}.${two(date.getDate())}`
}
